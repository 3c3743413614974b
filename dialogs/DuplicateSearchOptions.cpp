/*
 * Carries the duplicate search options between the settings object, the panel's fields and the
 * duplicate finder. Loading turns stored byte counts into field texts in the chosen unit, and
 * saving turns them back. CheckDuplicateStart decides whether a search may start, and
 * BuildDuplicateCriteria makes the finder's input but does no checking itself, so the check
 * belongs before it. Unit names are compared in their translated form, so a unit must be passed as
 * the field shows it.
 */
#include "dialogs/DuplicateSearchOptions.h"

#include <cmath>

#include <wx/intl.h>

#include "FindWhat/FindWhatSettings.h"
#include "config/ovConfig.h"

namespace {

// A unit that matches none of the names, including "B" and an empty text, counts as bytes.
double UnitFactor(const wxString& unit)
{
    if (unit == _("KB"))
        return 1024.0;
    if (unit == _("MB"))
        return 1024.0 * 1024.0;
    if (unit == _("GB"))
        return 1024.0 * 1024.0 * 1000.0;
    return 1.0;
}

// Tells a finished number from one still being typed. Find gives the position of the first dot or
// -1, so "12." fails (2 equals 3 - 1), as does a lone ".", while "1.5", ".5" and "12" pass.
bool IsSizeTextComplete(const wxString& text)
{
    return !text.empty() && text.Find('.') != static_cast<int>(text.length()) - 1;
}

// The cast makes the argument match %llu on platforms where std::uint64_t is another type.
wxString BytesText(std::uint64_t bytes)
{
    return wxString::Format("%llu", static_cast<unsigned long long>(bytes));
}

}  // namespace

std::uint64_t SizeTextToBytes(const wxString& text, const wxString& unit)
{
    double value = 0;
    // ToCDouble expects "." as the decimal separator whatever the locale, as IsSizeTextAllowed
    // does. Writing the test as !(value > 0) also turns NaN into 0, which value <= 0 would let
    // through.
    if (!text.ToCDouble(&value) || !(value > 0))
        return 0;
    // The fraction is cut after multiplying, so "1.5" in KB gives 1536 bytes, while "0.0001" in KB
    // gives 0.1024 and so 0.
    const double bytes = std::trunc(value * UnitFactor(unit));
    // 2^64 is the first value that does not fit.
    if (bytes >= 18446744073709551616.0)
        return UINT64_MAX;
    return static_cast<std::uint64_t>(bytes);
}

wxString BytesToSizeText(const wxString& bytes, const wxString& unit)
{
    unsigned long long count = 0;
    // Reset on failure, as a failed conversion may still have changed count.
    if (!bytes.ToULongLong(&count))
        count = 0;
    const double factor = UnitFactor(unit);
    // UnitFactor returns exactly 1.0 for bytes, so comparing doubles for equality is reliable
    // here. 1536 shows as "1536" in bytes and as "1.50" in KB.
    if (factor == 1.0)
        return wxString::FromCDouble(static_cast<double>(count), 0);
    return wxString::FromCDouble(static_cast<double>(count) / factor, 2);
}

// Judges a text while it is being typed, so it lets through unfinished ones such as "1." that
// CheckDuplicateStart refuses later. Signs, spaces and exponents fail, since only the digits 0 to
// 9 and the dot pass.
bool IsSizeTextAllowed(const wxString& text, const wxString& unit)
{
    const bool bytes = unit == _("B");
    int dots = 0;
    for (const wxUniChar c : text) {
        if (c == '.') {
            // In bytes the first dot already fails; in other units dots counts up and the second
            // one fails.
            if (bytes || ++dots > 1)
                return false;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// A result of 0 can mean that the limit is off or that its text gives 0; only the MinSize flag
// tells them apart.
std::uint64_t MinSizeBytes(const DuplicateSearchOptions& options)
{
    return options.MinSize ? SizeTextToBytes(options.MinText, options.MinUnit) : 0;
}

std::uint64_t MaxSizeBytes(const DuplicateSearchOptions& options)
{
    return options.MaxSize ? SizeTextToBytes(options.MaxText, options.MaxUnit) : 0;
}

DuplicateStartRefusal CheckDuplicateStart(const DuplicateSearchOptions& options)
{
    if (options.Paths.empty())
        return DuplicateStartRefusal::NoPaths;
    if (!options.Content && !options.Name && !options.Size)
        return DuplicateStartRefusal::NoCriteria;
    // The size fields matter only under a checked "Size", so an unfinished text in them does not
    // stop a search by name or content.
    if (!options.Size)
        return DuplicateStartRefusal::None;
    if (options.MaxSize && !IsSizeTextComplete(options.MaxText))
        return DuplicateStartRefusal::MaxSizeText;
    if (options.MinSize && !IsSizeTextComplete(options.MinText))
        return DuplicateStartRefusal::MinSizeText;
    // Compared in bytes, because the two units may differ: a minimum of 2 KB (2048) over a maximum
    // of 1000 B is refused. Equal limits pass, such as 1 KB and 1024 B. Both texts are known to be
    // complete by now.
    if (options.MinSize && options.MaxSize && MinSizeBytes(options) > MaxSizeBytes(options))
        return DuplicateStartRefusal::SizeOrder;
    return DuplicateStartRefusal::None;
}

// Both size text refusals share one message, so only the enum value tells which field is meant.
// None gives an empty text.
wxString RefusalMessage(DuplicateStartRefusal refusal)
{
    switch (refusal) {
    case DuplicateStartRefusal::NoPaths: return _("Please specify folder path to search.");
    case DuplicateStartRefusal::NoCriteria: return _("Please specify criteria to search.");
    case DuplicateStartRefusal::MaxSizeText:
    case DuplicateStartRefusal::MinSizeText:
        return _("Please insert a valid positive decimal number in size criteria option.");
    case DuplicateStartRefusal::SizeOrder: return _("Min File Size value should be less than Max File Size value.");
    default: return wxString();
    }
}

DuplicateCriteria BuildDuplicateCriteria(const DuplicateSearchOptions& options)
{
    DuplicateCriteria criteria;
    criteria.Paths = options.Paths;
    criteria.IgnoreCase = options.IgnoreCase;
    criteria.IgnoreExtensions = options.IgnoreExtension;
    criteria.UseMinSize = options.MinSize;
    // Is 0 when the limit is off, so UseMinSize has to be read along with it; the same holds for
    // the maximum.
    criteria.MinSize = MinSizeBytes(options);
    criteria.MinSizeUnit = options.MinUnit;
    criteria.UseMaxSize = options.MaxSize;
    criteria.MaxSize = MaxSizeBytes(options);
    criteria.MaxSizeUnit = options.MaxUnit;
    criteria.CompareCreated = options.CreationDate;
    criteria.CompareModified = options.ModifiedDate;
    criteria.IgnoreZeroByte = options.IgnoreZeroByte;
    criteria.IgnoreSystem = options.IgnoreSystemFiles;
    criteria.IgnoreHidden = options.IgnoreHiddenFiles;
    criteria.IgnoreRecycleBin = options.IgnoreRecycleBin;
    criteria.IgnoreWindowsFiles = options.IgnoreWindowFiles;
    criteria.SearchSubfolders = options.SearchSubdirectories;
    criteria.IgnoreHiddenFolders = options.IgnoreHiddenDirectories;
    criteria.CompareName = options.Name;
    criteria.CompareSize = options.Size;
    criteria.CompareDates = options.Dates;
    criteria.CompareContent = options.Content;
    // The three filter texts are stored as single strings and become lists only here.
    SplitSemicolonList(options.IncludeFilters, criteria.IncludeTypes);
    SplitSemicolonList(options.ExcludeFilters, criteria.ExcludeTypes);
    SplitSemicolonList(options.ExcludeFolders, criteria.ExcludeFolders);
    return criteria;
}

DuplicateSearchOptions LoadDuplicateSearchOptions(const ovConfig& config)
{
    DuplicateSearchOptions options;
    options.Paths = config.GetSearchFDPaths();
    options.IncludeFilters = config.GetIncludeFilters();
    options.ExcludeFilters = config.GetExcludeFilters();
    options.ExcludeFolders = config.GetExcludeFolders();
    options.IgnoreCase = config.GetIgnoreCase();
    options.IgnoreExtension = config.GetIgnoreExtension();
    options.MinSize = config.GetMinFileSize();
    // The unit must be set before the text, which is converted with it. A store without a unit
    // counts as bytes.
    options.MinUnit = config.GetMinFileType().empty() ? _("B") : config.GetMinFileType();
    options.MinText = BytesToSizeText(config.GetMinFileValue(), options.MinUnit);
    options.MaxSize = config.GetMaxFileSize();
    options.MaxUnit = config.GetMaxFileType().empty() ? _("B") : config.GetMaxFileType();
    options.MaxText = BytesToSizeText(config.GetMaxFileValue(), options.MaxUnit);
    options.IgnoreZeroByte = config.GetIgnoreZeroByte();
    options.IgnoreSystemFiles = config.GetIgnoreSystemFiles();
    options.IgnoreHiddenFiles = config.GetIgnoreHiddenFiles();
    options.IgnoreWindowFiles = config.GetIgnoreWindowFiles();
    options.IgnoreRecycleBin = config.GetIgnoreRecycleBin();
    options.SearchSubdirectories = config.GetSearchSubdirectories();
    options.IgnoreHiddenDirectories = config.GetIgnoreHiddenDirectories();
    options.Content = config.GetContentCriteria();
    options.Name = config.GetNameCriteria();
    // Read before the two kinds below, whose values depend on it.
    options.Dates = config.GetDateCriteria();
    // The kinds stand as stored under a checked "Dates"; under an unchecked
    // one they show checked, as checking "Dates" makes them (the store
    // keeps no kind on a fresh start).
    options.CreationDate = !options.Dates || config.GetCreationDate();
    options.ModifiedDate = !options.Dates || config.GetModifiedDate();
    options.Size = config.GetSizeCriteria();
    return options;
}

void SaveDuplicateSearchOptions(const DuplicateSearchOptions& options, ovConfig& config)
{
    // The returned object is held until the function ends, so it spans all the setters below.
    const auto hold = config.LockFields();
    config.SetSearchFDPaths(options.Paths);
    config.SetIgnoreCase(options.IgnoreCase);
    config.SetIgnoreExtension(options.IgnoreExtension);
    config.SetMinFileSize(options.MinSize);
    // Stored in bytes whatever the unit. A limit that is off is stored as 0, so its text is not
    // kept: the next load shows "0" in bytes or "0.00" in KB.
    config.SetMinFileValue(BytesText(MinSizeBytes(options)));
    config.SetMinFileType(options.MinUnit);
    config.SetMaxFileSize(options.MaxSize);
    config.SetMaxFileValue(BytesText(MaxSizeBytes(options)));
    config.SetMaxFileType(options.MaxUnit);
    // The kinds are saved as they stand, even with "Dates" unchecked; loading then shows them
    // checked whatever was stored.
    config.SetCreationDate(options.CreationDate);
    config.SetModifiedDate(options.ModifiedDate);
    config.SetIgnoreZeroByte(options.IgnoreZeroByte);
    config.SetIgnoreSystemFiles(options.IgnoreSystemFiles);
    config.SetIgnoreHiddenFiles(options.IgnoreHiddenFiles);
    config.SetIgnoreRecycleBin(options.IgnoreRecycleBin);
    config.SetIgnoreWindowFiles(options.IgnoreWindowFiles);
    config.SetSearchSubdirectories(options.SearchSubdirectories);
    config.SetIgnoreHiddenDirectories(options.IgnoreHiddenDirectories);
    config.SetNameCriteria(options.Name);
    config.SetSizeCriteria(options.Size);
    config.SetDateCriteria(options.Dates);
    config.SetContentCriteria(options.Content);
    config.SetIncludeFilters(options.IncludeFilters);
    config.SetExcludeFilters(options.ExcludeFilters);
    config.SetExcludeFolders(options.ExcludeFolders);
}

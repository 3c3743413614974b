/*
 * Moves the file filters between the settings and a FileFilterValues, and judges whether a set of
 * them makes sense. LoadFileFilters repairs what it reads, so unreadable dates, unknown units and
 * unknown date kinds never reach its result. CheckFileFilters reports the first problem and
 * changes nothing, while StoreFileFilters writes without checking, so the check has to come first.
 */
#include "dialogs/FileFilterRules.h"

#include <limits>

#include <wx/intl.h>

#include "config/ovConfig.h"

const std::array<const char*, 4> kSizeUnits = {"B", "KB", "MB", "GB"};

namespace {

constexpr const char* kIsoDate = "%Y-%m-%d";

// A ticked size text must hold a number that does not end with its point.
bool IsCompleteNumber(const wxString& text)
{
    // Only the place of the first point is tested. In "12." it is at 2, and 2 + 1 equals the
    // length 3, so the text fails; "12.5" passes.
    const size_t point = text.find('.');
    return !text.empty() && (point == wxString::npos || point + 1 != text.length());
}

}  // namespace

bool ParseIsoDate(const wxString& text, wxDateTime& date)
{
    wxString::const_iterator end;
    wxDateTime parsed;
    // Parsing goes into a local, so the caller's date is untouched on failure. The end test
    // refuses text with something left over, such as "2024-05-01x".
    if (!parsed.ParseFormat(text, kIsoDate, &end) || end != text.end())
        return false;
    date = parsed;
    return true;
}

wxString FormatIsoDate(const wxDateTime& date)
{
    // The same format as in ParseIsoDate, so a stored date can be read back.
    return date.Format(kIsoDate);
}

wxDateTime StoredDateOrToday(const wxString& text)
{
    wxDateTime date;
    return ParseIsoDate(text, date) ? date : wxDateTime::Today();
}

int SizeUnitIndex(const wxString& stored)
{
    for (size_t i = 0; i < kSizeUnits.size(); ++i)
        if (stored == kSizeUnits[i] || stored == wxGetTranslation(kSizeUnits[i]))
            return static_cast<int>(i);
    return 0;
}

uint64_t SizeInBytes(const wxString& text, const wxString& unit)
{
    // The factors stand in the order of kSizeUnits, since SizeUnitIndex picks from both.
    static const double kFactors[] = {1.0, 1024.0, 1024.0 * 1024.0, 1024.0 * 1024.0 * 1000.0};
    double value = 0;
    // ToCDouble expects a point as decimal separator in every locale. "1.5" with KB gives 1536,
    // and text that is not wholly a number counts as 0.
    if (!text.ToCDouble(&value))
        value = 0;
    const double bytes = value * kFactors[SizeUnitIndex(unit)];
    // Written as a negation so that a NaN also ends up as 0.
    if (!(bytes > 0))
        return 0;
    // 2^64 as a double: anything from there on is the largest count.
    if (bytes >= 18446744073709551616.0)
        return std::numeric_limits<uint64_t>::max();
    // The bounds above keep this cast in range, and a fraction of a byte is cut off.
    return static_cast<uint64_t>(bytes);
}

FileFilterValues LoadFileFilters(const ovConfig& config)
{
    FileFilterValues values;
    values.dateFilter = config.GetFWDateFilterCheck();
    const int kind = config.GetFWDateSelCriteria();
    values.dateKind = kind >= 0 && kind <= 2 ? kind : -1;
    values.inTheLast = config.GetFWDateChkCriteria() == 0;
    values.lastDays = config.GetFWLastDaysCriteria();
    values.begin = StoredDateOrToday(config.GetFWMinDtpBeginValue());
    values.end = StoredDateOrToday(config.GetFWMaxDtpBeginValue());
    values.sizeFilter = config.GetFWSizeFilterCheck();
    values.minSize = config.GetFWMinSizeCheck();
    values.maxSize = config.GetFWMaxSizeCheck();
    values.minText = config.GetFWMinFileValue();
    values.maxText = config.GetFWMaxFileValue();
    // Going through the index replaces a translated or unknown unit with an entry of kSizeUnits.
    values.minUnit = kSizeUnits[SizeUnitIndex(config.GetFWMinFileType())];
    values.maxUnit = kSizeUnits[SizeUnitIndex(config.GetFWMaxFileType())];
    values.attributeFilter = config.GetFWAttrFilterCheck();
    values.readOnly = config.GetFWRdAttrCheck();
    values.hidden = config.GetFWHiddAttCheck();
    values.system = config.GetFWSysAttrCheck();
    values.archive = config.GetFWArchAttrCheck();
    return values;
}

FileFilterProblem CheckFileFilters(const FileFilterValues& values)
{
    // Whole days are compared, so the same day at both ends passes.
    if (values.begin.IsValid() && values.end.IsValid() && values.begin.GetDateOnly() > values.end.GetDateOnly())
        return FileFilterProblem::BeginAfterEnd;
    if (values.sizeFilter) {
        if (values.maxSize && !IsCompleteNumber(values.maxText))
            return FileFilterProblem::MaxSizeText;
        if (values.minSize && !IsCompleteNumber(values.minText))
            return FileFilterProblem::MinSizeText;
    }
    // Sizes are compared in bytes, so units may differ: a maximum of 1 MB (1048576) is below a
    // minimum of 2000 KB (2048000). Equal limits pass.
    if (values.minSize && values.maxSize &&
        SizeInBytes(values.maxText, values.maxUnit) < SizeInBytes(values.minText, values.minUnit))
        return FileFilterProblem::MaxBelowMin;
    return FileFilterProblem::None;
}

void StoreFileFilters(const FileFilterValues& values, ovConfig& config)
{
    config.SetFWDateFilterCheck(values.dateFilter);
    config.SetFWDateSelCriteria(values.dateKind);
    // 0 stands for "In the last:", and LoadFileFilters reads any other value as "Between:".
    config.SetFWDateChkCriteria(values.inTheLast ? 0 : 1);
    config.SetFWLastDaysCriteria(values.lastDays);
    config.SetFWMinDtpBeginValue(FormatIsoDate(values.begin));
    config.SetFWMaxDtpBeginValue(FormatIsoDate(values.end));
    config.SetFWSizeFilterCheck(values.sizeFilter);
    config.SetFWMinSizeCheck(values.minSize);
    config.SetFWMaxSizeCheck(values.maxSize);
    config.SetFWMinFileValue(values.minText);
    config.SetFWMaxFileValue(values.maxText);
    config.SetFWMinFileType(values.minUnit);
    config.SetFWMaxFileType(values.maxUnit);
    config.SetFWAttrFilterCheck(values.attributeFilter);
    config.SetFWRdAttrCheck(values.readOnly);
    config.SetFWHiddAttCheck(values.hidden);
    config.SetFWSysAttrCheck(values.system);
    config.SetFWArchAttrCheck(values.archive);
}

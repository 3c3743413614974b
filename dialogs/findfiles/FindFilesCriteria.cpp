/*
 * Translates the stored find files settings and the panel's choices into the criteria a search
 * runs on. The regular expression is checked first; then a local object is filled step by step,
 * each enabled setting adding its flag together with its value. Wildcard names are turned into an
 * expression last, since that step depends on the text and flags set before it. The helpers for
 * masks and day ranges do the splitting and date arithmetic, and the caller's object is written
 * only on success.
 */
#include "dialogs/findfiles/FindFilesCriteria.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include "FindWhat/ovFind.h"
#include "config/ovConfig.h"
#include "dialogs/FileFilterRules.h"
#include "dialogs/findfiles/RegexSyntaxMenus.h"
#include "search/SearchItemTest.h"
#include "util/StringHelpers.h"

namespace {

// Added to midnight, this gives the last millisecond of the same day, so that an end date includes
// its whole day.
const wxTimeSpan kRestOfDay(23, 59, 59, 999);

SearchTime ToSearchTime(const wxDateTime& time)
{
    // A valid time becomes milliseconds since the epoch; an invalid one becomes the marker
    // kInvalidTime.
    return time.IsValid() ? time.GetValue().GetValue() : kInvalidTime;
}

wxString WithoutLeadingBlanks(wxString piece)
{
    TrimLeftW(piece);
    return piece;
}

// Text that does not parse gives an invalid date, which SetDateRange later carries over as
// kInvalidTime. A parsed date is set to midnight.
wxDateTime ParseStoredDate(const wxString& text)
{
    wxDateTime date;
    return ParseIsoDate(text, date) ? date.ResetTime() : wxDateTime();
}

void SetDateRange(const ovConfig& config, const wxDateTime& now, SearchCriteria& criteria)
{
    wxDateTime from;
    wxDateTime to;
    // Choice 0 counts days back from now, and choice 1 takes the two stored dates. An end that is
    // missing stays invalid, and both flags of the chosen time are set all the same, so a range
    // may be open on either side only by its value.
    if (config.GetFWDateChkCriteria() == 0) {
        LastDaysRange(now, config.GetFWLastDaysCriteria(), from, to);
    } else if (config.GetFWDateChkCriteria() == 1) {
        from = ParseStoredDate(config.GetFWMinDtpBeginValue());
        to = ParseStoredDate(config.GetFWMaxDtpBeginValue());
        if (to.IsValid())
            to += kRestOfDay;
    }
    const SearchTime first = ToSearchTime(from);
    const SearchTime last = ToSearchTime(to);
    switch (config.GetFWDateSelCriteria()) {
    case 0:
        criteria.CreatedFrom = first;
        criteria.CreatedTo = last;
        criteria.Flags |= SCF_CREATED_FROM | SCF_CREATED_TO;
        break;
    case 1:
        criteria.ModifiedFrom = first;
        criteria.ModifiedTo = last;
        criteria.Flags |= SCF_MODIFIED_FROM | SCF_MODIFIED_TO;
        break;
    case 2:
        criteria.AccessedFrom = first;
        criteria.AccessedTo = last;
        criteria.Flags |= SCF_ACCESSED_FROM | SCF_ACCESSED_TO;
        break;
    default:
        break;
    }
}

void SetSizes(const ovConfig& config, SearchCriteria& criteria)
{
    // The two limits are independent: either can be set without the other, and neither is compared
    // with the other here.
    if (config.GetFWMinSizeCheck()) {
        criteria.Flags |= SCF_MIN_SIZE;
        criteria.MinSize = SizeInBytes(config.GetFWMinFileValue(), config.GetFWMinFileType());
    }
    if (config.GetFWMaxSizeCheck()) {
        criteria.Flags |= SCF_MAX_SIZE;
        criteria.MaxSize = SizeInBytes(config.GetFWMaxFileValue(), config.GetFWMaxFileType());
    }
}

void SetAttributes(const ovConfig& config, SearchCriteria& criteria)
{
    if (config.GetFWHiddAttCheck())
        criteria.Flags |= SCF_ATTR_HIDDEN;
    if (config.GetFWRdAttrCheck())
        criteria.Flags |= SCF_ATTR_READONLY;
    if (config.GetFWArchAttrCheck())
        criteria.Flags |= SCF_ATTR_ARCHIVE;
    if (config.GetFWSysAttrCheck())
        criteria.Flags |= SCF_ATTR_SYSTEM;
}

}  // namespace

bool IsValidPerlExpression(const wxString& text, bool nameSearch)
{
    // The text is tried in the engine that will use it. For names a throwaway set of criteria is
    // prepared, and an empty message from Prepare means the expression was accepted.
    if (!nameSearch)
        return ovFind::CompilesAsExpression(text, ovFind::RegularExpression);
    SearchCriteria probe;
    probe.Flags = SCF_NAME_SEARCH | SCF_REGEX;
    probe.RegexSyntax = RX_PERL;
    probe.SearchText = text;
    return qor::SearchItemTest().Prepare(probe).empty();
}

CriteriaOutcome BuildFindFilesCriteria(const ovConfig& config, const FindFilesPanelChoices& choices,
                                       const wxDateTime& now, SearchCriteria& out)
{
    const wxString text = config.GetFindWhat();
    const bool nameSearch = config.GetFWSearchCriteria() != 0;
    const bool useRegex = config.GetFWUseRegex() && !text.empty();
    // Only type 0 is checked in advance. Returning here leaves `out` as the caller had it.
    if (useRegex && config.GetFWRegexType() == 0 && !IsValidPerlExpression(text, nameSearch))
        return CriteriaOutcome::InvalidExpression;

    SearchCriteria criteria;
    criteria.SearchMethod = choices.methodChoice != 0 && !choices.methodFallback ? SM_AUTOMATIC : SM_FOLDER_WALK;
    criteria.Flags |= SCF_NAME_SEARCH;
    if (choices.fileNames)
        criteria.Flags |= SCF_INCLUDE_FILES;
    if (choices.folderNames)
        criteria.Flags |= SCF_INCLUDE_FOLDERS;
    if (config.GetFWAttrFilterCheck())
        SetAttributes(config, criteria);
    if (config.GetSearchSubdirectories())
        criteria.Flags |= SCF_SUBFOLDERS;
    if (config.GetIgnoreHiddenDirectories())
        criteria.Flags |= SCF_SKIP_HIDDEN;
    if (config.GetFWDateFilterCheck())
        SetDateRange(config, now, criteria);
    if (config.GetFWSizeFilterCheck())
        SetSizes(config, criteria);
    if (useRegex) {
        criteria.Flags |= SCF_REGEX;
        const int type = config.GetFWRegexType();
        // The stored types 0 to 2 map to the syntax values 1 to 3. Another value keeps the default
        // syntax, though the regular expression flag is already set.
        if (type >= 0 && type <= 2)
            criteria.RegexSyntax = type + 1;
    }
    if (!text.empty()) {
        if (config.GetFWWholeWords())
            criteria.Flags |= SCF_WHOLE_WORD;
        if (config.GetFWMatchCase())
            criteria.Flags |= SCF_MATCH_CASE;
        criteria.SearchText = text;
    }
    if (!config.GetFWIgnoreFiles().empty()) {
        criteria.Flags |= SCF_IGNORED_MASKS;
        criteria.IgnoredFileMasks = SplitMaskList(config.GetFWIgnoreFiles());
    }
    if (!config.GetFWFileType().empty()) {
        criteria.Flags |= SCF_FILE_MASKS;
        criteria.FileMasks = SplitMaskList(config.GetFWFileType());
    }
    if (!config.GetFWIgnoreDirectories().empty()) {
        criteria.Flags |= SCF_IGNORED_FOLDERS;
        // Folder entries are split here and not by SplitMaskList, which would cut a leading "*."
        // and let one "*" replace the whole list.
        wxStringTokenizer pieces(config.GetFWIgnoreDirectories(), ";");
        while (pieces.HasMoreTokens())
            criteria.IgnoredFolders.Add(WithoutLeadingBlanks(pieces.GetNextToken()));
        TrimMaskList(criteria.IgnoredFolders);
    }
    // A name such as "report*" is searched as an expression even though the user did not ask for
    // one. Text already marked as an expression is left alone, as its "*" and "?" have their own
    // meaning there.
    if ((criteria.Flags & SCF_REGEX) == 0 && nameSearch && HasWildcards(criteria.SearchText)) {
        EscapeEditorRegexSpecials(criteria.SearchText);
        criteria.Flags |= SCF_REGEX;
        criteria.RegexSyntax = RX_EDITOR;
    }
    out = criteria;
    return CriteriaOutcome::Built;
}

bool HasWildcards(const wxString& text)
{
    return text.find_first_of("*?") != wxString::npos;
}

void TrimMaskList(wxArrayString& list)
{
    for (wxString& entry : list)
        entry.Trim(true);
}

// Splits at semicolons and drops a leading "*.": "*.cpp; *.h;readme" gives "cpp", "h" and
// "readme". Leading blanks go first, because " *.h" would not match the prefix. A piece that
// matches everything replaces the masks gathered so far and ends the loop, so "*.cpp;*" gives just
// "*.*".
wxArrayString SplitMaskList(const wxString& text)
{
    wxArrayString masks;
    wxStringTokenizer pieces(text, ";");
    while (pieces.HasMoreTokens()) {
        const wxString piece = WithoutLeadingBlanks(pieces.GetNextToken());
        if (piece == "*.*" || piece == "*") {
            masks.assign(1, "*.*");
            break;
        }
        masks.Add(piece.StartsWith("*.") ? piece.Mid(2) : piece);
    }
    TrimMaskList(masks);
    return masks;
}

// The range holds today and the given number of days before it: with 7 days on the 15th it runs
// from the 8th at midnight to the end of the 15th, and with 0 it is today alone. A copy of `now`
// is reset, since ResetTime changes its object.
void LastDaysRange(const wxDateTime& now, int days, wxDateTime& from, wxDateTime& to)
{
    const wxDateTime today = wxDateTime(now).ResetTime();
    to = today + kRestOfDay;
    from = today - wxDateSpan::Days(days);
}

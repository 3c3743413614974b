/*
 * Copies the settings of one search out of the shared settings object. Take holds the object's
 * field lock from its first read to its return, so the copy does not mix values from before and
 * after a change made under that lock. The two ignore lists are split on the way by
 * SplitSemicolonList, and no value is checked for its range here.
 */
#include "FindWhat/FindWhatSettings.h"

#include <wx/tokenzr.h>

#include "config/ovConfig.h"

void SplitSemicolonList(const wxString& text, wxArrayString& list)
{
    list.clear();
    // "a; ;;b" gives "a", "" and "b": this mode skips the empty piece between adjacent separators,
    // while the blank piece is trimmed only after it was taken.
    wxStringTokenizer pieces(text, ";", wxTOKEN_STRTOK);
    while (pieces.HasMoreTokens())
        list.Add(pieces.GetNextToken().Trim(true).Trim(false));
}

FindWhatSettings FindWhatSettings::Take(const ovConfig& config)
{
    const auto hold = config.LockFields();
    FindWhatSettings s;
    // Clone gives the copy its own characters, sharing no buffer with a string the main thread may
    // change.
    s.findText = config.GetFindWhat().Clone();
    s.criteria = config.GetFWSearchCriteria();
    s.matchCase = config.GetFWMatchCase();
    s.wholeWords = config.GetFWWholeWords();
    s.regexType = config.GetFWRegexType();
    // For other criteria these four keep their defaults, such as -1 for fixedEncoding, whatever
    // the settings hold.
    if (s.criteria == 0) {
        s.listNonMatchingFiles = config.GetFWMatchNoMatchFiles();
        s.nonMatchingLines = config.GetFWDisplayNoMatchLines();
        s.useFixedEncoding = config.GetFWUseEncoding();
        s.fixedEncoding = config.GetFWFileEncoding();
    }
    s.useRegex = config.GetFWUseRegex();
    s.fileMaskText = config.GetFWFileType().Clone();
    s.searchSubfolders = config.GetSearchSubdirectories();
    s.skipHidden = config.GetIgnoreHiddenDirectories();
    s.ignoredFolderText = config.GetFWIgnoreDirectories().Clone();
    SplitSemicolonList(s.ignoredFolderText, s.ignoredFolders);
    SplitSemicolonList(config.GetFWIgnoreFiles(), s.ignoredFiles);
    s.useFileIndex = config.GetFWUseFileIndex();
    s.allowRewind = config.GetAllowRewind();
    s.caretChar = config.GetCaretChar();
    s.maxColumns = config.GetMaxColumns();
    s.sendResults = config.GetFWSendResults();
    s.defaultOpenFileEncoding = config.GetDefaultOpenFileEncoding();
    s.logEnabled = config.GetEnableFindWhatLog();
    s.logType = config.GetFindWhatLogType();

    // Limits are copied even when their check is off; sizes stay as entered, value and unit apart.
    ovFWFilters::Settings& f = s.filters;
    f.dateFilter = config.GetFWDateFilterCheck();
    f.sizeFilter = config.GetFWSizeFilterCheck();
    f.minSize = config.GetFWMinSizeCheck();
    f.maxSize = config.GetFWMaxSizeCheck();
    f.attrFilter = config.GetFWAttrFilterCheck();
    f.readOnly = config.GetFWRdAttrCheck();
    f.hidden = config.GetFWHiddAttCheck();
    f.system = config.GetFWSysAttrCheck();
    f.archive = config.GetFWArchAttrCheck();
    f.dateKind = config.GetFWDateSelCriteria();
    f.dateRangeKind = config.GetFWDateChkCriteria();
    f.lastDays = config.GetFWLastDaysCriteria();
    f.firstDate = config.GetFWMinDtpBeginValue().Clone();
    f.lastDate = config.GetFWMaxDtpBeginValue().Clone();
    f.minSizeValue = config.GetFWMinFileValue().Clone();
    f.minSizeUnit = config.GetFWMinFileType().Clone();
    f.maxSizeValue = config.GetFWMaxFileValue().Clone();
    f.maxSizeUnit = config.GetFWMaxFileType().Clone();
    return s;
}

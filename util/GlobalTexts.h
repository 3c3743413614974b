#pragma once

#include <wx/string.h>

// Texts that several windows share. Each holds its English text, which is also
// its key in the translation catalogs: look it up with wxGetTranslation when
// it is shown. Templates hold placeholders for the using code to replace:
// $F the find-what text, $P a folder or file path, $N a number of files,
// $C a number of matches.
namespace ovText {

// Search setup panels and their dialogs
extern const wxString ClearHistory;
extern const wxString InvalidSizeNumber;
extern const wxString MinSizeAboveMax;
extern const wxString BeginDateAfterEnd;
extern const wxString DuplicateFolderPath;
extern const wxString SpecialCharacters;
extern const wxString PathDoesNotExist;
extern const wxString FolderDoesNotExist;
extern const wxString PathEntryHint;
extern const wxString ContentSearchStarted;
extern const wxString NameSearchStarted;
extern const wxString SortingResults;
extern const wxString SavingResult;
extern const wxString ResultsFound;
extern const wxString Ready;
extern const wxString InvalidRegularExpression;

// Main frame
extern const wxString Searching;
extern const wxString CannotOpenForWrite;
extern const wxString MatchResultTooLarge;
extern const wxString MatchingTooComplex;
extern const wxString ClipboardMemory;
extern const wxString SelectionTooLarge;
extern const wxString CompareToolMissing;
extern const wxString CompareToolFailed;
extern const wxString EditorFailed;

// Output windows and list column menus
extern const wxString ColumnName;
extern const wxString ColumnFolder;
extern const wxString ColumnGroup;
extern const wxString ColumnDups;
extern const wxString ColumnSize;
extern const wxString ColumnCreated;
extern const wxString ColumnModified;
extern const wxString ColumnAttributes;
extern const wxString LockColumnWidth;
extern const wxString TogglePreviewPane;
extern const wxString MatchesInFileHeader;
extern const wxString NameListingHeader;
extern const wxString ErrorCaption;
extern const wxString CannotCopyToClipboard;

// Find in files
extern const wxString NameSearchHeader;
extern const wxString NotContainingHeader;
extern const wxString ContentSummary;
extern const wxString NonMatchingSummary;
extern const wxString SearchCompleteFooter;
extern const wxString SearchCompleteLine;  // the same text as SearchCompleteFooter
extern const wxString CannotAddToZip;
extern const wxString CannotInitializeOperation;
extern const wxString CannotOpenZip;

// Common dialogs
extern const wxString DoNotShowAgain;

}  // namespace ovText

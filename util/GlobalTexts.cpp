/*
 * Defines the shared texts as constants holding untranslated English. wxTRANSLATE only marks a
 * literal for catalog extraction and yields it unchanged, so building these at start-up needs no
 * locale, and the lookup is left to the moment of display. The header's extern declarations give
 * the constants external linkage, which a const at namespace scope otherwise lacks. Changing a
 * text here, even a space or a line break, changes its catalog key, so an entry under the old key
 * no longer matches.
 */
#include "util/GlobalTexts.h"

#include <wx/translation.h>

namespace ovText {

const wxString ClearHistory = wxTRANSLATE("<clear history>");
const wxString InvalidSizeNumber = wxTRANSLATE("Please insert a valid positive decimal number in size criteria option.");
const wxString MinSizeAboveMax = wxTRANSLATE("Min File Size value should be less than Max File Size value.");
const wxString BeginDateAfterEnd = wxTRANSLATE("Begin date should be smaller than End date.");
const wxString DuplicateFolderPath = wxTRANSLATE("Duplicate folder path. Please add another path.");
const wxString SpecialCharacters = wxTRANSLATE("Special characters are not allowed.");
const wxString PathDoesNotExist = wxTRANSLATE("The path specified does not exist.");
const wxString FolderDoesNotExist = wxTRANSLATE("The folder path specified does not exist.");
const wxString PathEntryHint = wxTRANSLATE("Type a path and press Enter, or use browse buttons");
const wxString ContentSearchStarted = wxTRANSLATE("File Content search started.");
const wxString NameSearchStarted = wxTRANSLATE("Standard File Name search started.");
const wxString SortingResults = wxTRANSLATE("Sorting results, please wait...");
const wxString SavingResult = wxTRANSLATE("Saving result...");
// The space after the colon belongs to the catalog key; Searching and CannotOpenForWrite end the
// same way.
const wxString ResultsFound = wxTRANSLATE("Results found: ");
const wxString Ready = wxTRANSLATE("Ready");
const wxString InvalidRegularExpression = wxTRANSLATE("You have entered an invalid regular expression!");

const wxString Searching = wxTRANSLATE("Searching: ");
const wxString CannotOpenForWrite = wxTRANSLATE("Could not open file for write: ");
const wxString MatchResultTooLarge = wxTRANSLATE("Match result too large!");
const wxString MatchingTooComplex =
    wxTRANSLATE("The complexity of matching the expression has exceeded available resources.");
const wxString ClipboardMemory =
    wxTRANSLATE("Insufficient clipboard memory to hold results.\nWould you like to save the results to a file?");
// The adjacent literals join into one key, and the space before the inner closing quote keeps "a"
// and "file" apart.
const wxString SelectionTooLarge = wxTRANSLATE(
    "The current selection is too large to be transferred to the clipboard.\nWould you like to save the results to a "
    "file?");
const wxString CompareToolMissing = wxTRANSLATE("Unable to find Gemmet application.");
const wxString CompareToolFailed = wxTRANSLATE("Unable to execute gmx");
const wxString EditorFailed = wxTRANSLATE("Unable to execute bnx");

const wxString ColumnName = wxTRANSLATE("Name");
const wxString ColumnFolder = wxTRANSLATE("Folder");
const wxString ColumnGroup = wxTRANSLATE("Group");
const wxString ColumnDups = wxTRANSLATE("Dup's");
const wxString ColumnSize = wxTRANSLATE("Size");
const wxString ColumnCreated = wxTRANSLATE("Created");
const wxString ColumnModified = wxTRANSLATE("Modified");
const wxString ColumnAttributes = wxTRANSLATE("Attributes");
const wxString LockColumnWidth = wxTRANSLATE("Lock Column Width");
const wxString TogglePreviewPane = wxTRANSLATE("Toggle Preview Pane");
// With $F as foo and $P as /tmp this reads: Find foo in '/tmp':. Only the path is quoted here,
// while the next header quotes $F.
const wxString MatchesInFileHeader = wxTRANSLATE("Find $F in '$P':");
const wxString NameListingHeader = wxTRANSLATE("File(s) with '$F' in name:");
const wxString ErrorCaption = wxTRANSLATE("Olvex: Error");
const wxString CannotCopyToClipboard = wxTRANSLATE("Unable to copy to clipboard.");

// The dashes and the line break are part of the key, so one catalog entry translates the whole
// two-line header.
const wxString NameSearchHeader =
    wxTRANSLATE("----------------------------------------\nSearch for file name that contains '$F':");
const wxString NotContainingHeader =
    wxTRANSLATE("----------------------------------------\nSearch for files that do not contain '$F':");
// With $F as foo, $C as 3 and $N as 2 this becomes: Found 'foo' 3 time(s) in 2 file(s).
const wxString ContentSummary = wxTRANSLATE("Found '$F' $C time(s) in $N file(s).");
const wxString NonMatchingSummary = wxTRANSLATE("Found $C non-matching line(s). ($N file(s)).");
const wxString SearchCompleteFooter =
    wxTRANSLATE("----------------------------------------\nSearch complete, $N file(s) found.");
// Equal to SearchCompleteFooter, so both look up the same catalog entry; editing only one gives it
// a key of its own.
const wxString SearchCompleteLine =
    wxTRANSLATE("----------------------------------------\nSearch complete, $N file(s) found.");
const wxString CannotAddToZip = wxTRANSLATE("Cannot add file to zip archive.");
const wxString CannotInitializeOperation = wxTRANSLATE("Cannot initialize operation.");
const wxString CannotOpenZip = wxTRANSLATE("Cannot open zip archive _(");

const wxString DoNotShowAgain = wxTRANSLATE("Do not show this message again");

}  // namespace ovText

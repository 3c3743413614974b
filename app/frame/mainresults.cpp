// The main frame's result commands: the results in the sibling editor,
// clearing, saving the output and copying results to the clipboard.

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "QORThemes/wx/qorauinotebook.h"
#include "app/frame/ResultsFile.h"
#include "config/ovConfig.h"
#include "app/frame/main.h"
#include "platform/TextFileWriter.h"
#include "search/ResultTextExport.h"
#include "search/SearchEvent.h"
#include "search/SearchResultDataStore.h"
#include "util/LogRecord.h"
#include "views/DataView.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

// Not passed through the translation lookup, so this caption stays the same in each language.
const char* const kProduct = "Olvex";

}  // namespace

// The frame owns the dialogs from here on, and a set held before is destroyed. The commands below
// call through m_dialogs without a null check, so one must be in place before the first of them
// runs.
void ovMain::SetDialogs(std::unique_ptr<FrameDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

// Ownership passes to the frame as with the dialogs, and CopyTextToClipboard likewise uses the
// pointer unchecked.
void ovMain::SetClipboard(std::unique_ptr<TextClipboard> clipboard)
{
    m_clipboard = std::move(clipboard);
}

// The placeholder is filled in after the translation lookup, so the lookup key stays constant and
// a translation has to keep $F. With "report" as the search text the untranslated line reads
// File(s) with 'report' in name: and ends in CR LF.
wxString ovMain::SearchHeader() const
{
    wxString header = _("File(s) with '$F' in name:");
    header.Replace("$F", ovConfig::Get()->GetFindWhat());
    return header + "\r\n";
}

// Writes the rows of the shown list to a file in the session's temporary folder and opens that
// file. The result is true on each path, a failed write or launch included: it says that the
// command was handled, not that an editor opened.
bool ovMain::OpenResultsInEditor()
{
    wxBusyCursor busy;
    ovConfig* config = ovConfig::Get();
    ovListCtrlVirtual* list = SelectedResultList();
    qor::SearchResultDataStore* store = list != nullptr ? list->GetDataStore() : nullptr;
    const wxString header = config->GetFWSearchCriteria() == 1 ? SearchHeader() : wxString();
    const wxString searchText = config->GetFindWhat();
    wxString path;
    // A missing store counts as success with no lines, so having no result list is not reported as
    // a failed write. The call also sets path, which both the failure message and the editor need
    // afterwards.
    const platform::WriteOutcome outcome = WriteResultsFile(
        ovConfig::GetSessionTempDir(true), header,
        [&](const CopyLineSink& sink) {
            return store == nullptr || ForEachStoreLine(*store, AllResults, searchText, nullptr, nullptr, sink);
        },
        path);
    if (!outcome.written) {
        TellNotWritten(path, outcome, kProduct);
        return true;
    }
    // The flag and the executable path read next are only as fresh as the last detection, so it is
    // repeated before they are used.
    DetectInstalledTools();
    if (m_editorInstalled) {
        if (!LaunchEditor(m_editorExecutable, path))
            m_dialogs->MessageBox(_("Unable to execute bnx"), kProduct, wxOK | wxICON_ERROR);
        return true;
    }
    OpenInEditor(path, true, 1, 1, nullptr);
    return true;
}

void ovMain::ClearResults()
{
    m_outputSetup->ClearResults();
    ResetStatusBar(ovConfig::Get()->Getmode());
}

void ovMain::OnClearOutput(wxCommandEvent& /*event*/)
{
    ClearResults();
}

// An exception from the clipboard is logged and turned into false, so callers have a single kind
// of failure to answer, for example by offering a file instead.
bool ovMain::CopyTextToClipboard(const wxString& text)
{
    try {
        return m_clipboard->SetText(text);
    } catch (const std::exception& error) {
        OVLOG(true) << "Copy to clipboard failed: " << error.what() << std::endl;
        return false;
    }
}

// Returns false when there is no list or store, or when building the text failed. True means the
// command was dealt with, which includes an unknown variant, a refused oversized copy and a copy
// that went to a file instead.
bool ovMain::CopyResultsToClipboard(int variant)
{
    if (variant < AllResults || variant > SelectedWithoutResults)
        return true;
    ovListCtrlVirtual* list = SelectedResultList();
    // Variants up to VisibleResults cover a whole store, the one the send-results setting picks.
    // The later ones work on a selection and need the store behind the shown list, since the
    // selected rows are rows of that list.
    qor::SearchResultDataStore* store = variant <= VisibleResults ? GetTargetResultStore()
                                                                  : (list != nullptr ? list->GetDataStore() : nullptr);
    if (list == nullptr || store == nullptr)
        return false;
    wxBusyCursor busy;
    const bool matches = store->IsContentMode();
    const std::uint64_t rows = variant <= VisibleResults ? store->GetCount() : list->GetSelectionSize();
    // The size is judged by row count before any text is built. Answering No ends the command with
    // the clipboard untouched.
    if (IsCopyTooLarge(rows, matches)) {
        if (m_dialogs->MessageBox(_("The current selection is too large to be transferred to the "
                                    "clipboard.\nWould you like to save the results to a file?"),
                                  kProduct, wxYES_NO | wxICON_ERROR) == wxYES)
            SaveResultsToFile(variant);
        return true;
    }
    const wxString searchText = ovConfig::Get()->GetFindWhat();
    wxString text;
    bool built = false;
    try {
        const CopyLineSink append = [&text](const wxString& line) { text += line; };
        if (variant <= VisibleResults) {
            // Rows that the list shows expanded are the rows of its current
            // view; the store has no notion of it.
            built = ForEachStoreLine(
                *store, static_cast<CopyVariant>(variant), searchText,
                [list](std::uint64_t row) { return list->IsRowExpanded(static_cast<std::int64_t>(row)); },
                [this](std::uint64_t file, std::uint64_t count) {
                    UpdateStatusText(wxString::Format(_("Copy file: ( %d/%d )..."), static_cast<int>(file),
                                                      static_cast<int>(count)),
                                     0);
                },
                append);
        } else {
            // The walk runs over a copy of the selection, taken once before the first line is
            // built.
            qor::SelectionSet selection;
            list->CopySelection(selection);
            built = ForEachSelectedLine(*store, static_cast<CopyVariant>(variant), searchText, selection, append);
        }
    } catch (const std::exception& error) {
        OVLOG(true) << "Building the copy failed: " << error.what() << std::endl;
        built = false;
    }
    // Clears the "Copy file" progress text, and does so before the check so that a failed build
    // does not leave it standing.
    UpdateStatusText(wxString(), 0);
    if (!built)
        return false;
    if (!CopyTextToClipboard(text))
        SaveResultsToFile(variant);
    return true;
}

// The path is asked for first, so a cancelled dialog ends the command before a store is touched.
// False also comes back in a mode other than 0 or without a list or store. True means the save was
// handed to the store; how it ended is told in OnResultSaved.
bool ovMain::SaveResultsToFile(int variant)
{
    const wxString path = m_dialogs->AskSavePath(_("Output"));
    if (path.empty())
        return false;
    wxBusyCursor busy;
    ovListCtrlVirtual* list = SelectedResultList();
    qor::SearchResultDataStore* store = GetTargetResultStore();
    if (ovConfig::Get()->Getmode() != 0 || list == nullptr || store == nullptr)
        return false;
    const wxString searchText = ovConfig::Get()->GetFindWhat();
    // The variant becomes a pair of flags. SelectedItems passes false for both,
    // SelectedWithResults sets the first and SelectedWithoutResults the second; in the other
    // branch PathsOnly and VisibleResults do the same, and AllResults sets neither.
    if (variant >= SelectedItems) {
        qor::SelectionSet selection;
        list->CopySelection(selection);
        store->SaveSelection(path, SearchHeader(), searchText, selection, qor::RowIndex(),
                             variant == SelectedWithResults, variant == SelectedWithoutResults);
    } else {
        store->SaveResults(path, SearchHeader(), searchText, variant == PathsOnly, variant == VisibleResults, false);
    }
    // OnResultSaved reads this when the save reports its end. Resetting it keeps a print requested
    // earlier from being run on this file.
    m_pendingPrint = PRINT_NONE;
    return true;
}

// The way out when the clipboard refuses a text that is already built. It writes that text
// directly and tells of a failure at once, without going through a store or OnResultSaved.
void ovMain::OfferSaveToFile(const wxString& text)
{
    if (m_dialogs->MessageBox(_("Insufficient clipboard memory to hold results.\nWould you like to save the "
                                "results to a file?"),
                              kProduct, wxYES_NO | wxICON_ERROR) != wxYES)
        return;
    const wxString path = m_dialogs->AskSavePath(_("Results"));
    if (path.empty())
        return;
    wxBusyCursor busy;
    const platform::WriteOutcome outcome = platform::WriteTextFile(path, text);
    if (!outcome.written)
        TellNotWritten(path, outcome, kProduct);
}

void ovMain::TellWriteFailure(const wxString& text, const wxString& caption)
{
    UpdateStatusText(_("Not able to create file"), 0);
    m_dialogs->TellWriteFailure(text, caption);
}

void ovMain::TellNotWritten(const wxString& path, const platform::WriteOutcome& outcome, const wxString& caption)
{
    TellWriteFailure(platform::WriteFailureText(_("Not able to create file"), path, outcome), caption);
}

void ovMain::OnResultSaved(qor::PayloadEvent& event)
{
    // Skipped before the id check, so other handlers still receive the event whichever way this
    // one returns.
    event.Skip();
    if (event.GetId() != qor::SEARCH_EVENT_SAVE_DONE)
        return;
    // The action is used up by the write it was waiting for, so that a later
    // save does not print again.
    const int action = m_pendingPrint;
    m_pendingPrint = PRINT_NONE;
    const wxString path = event.GetString();
    const platform::WriteOutcome outcome = qor::SaveOutcomeOf(event);
    // A waiting print action gets the outcome even if the write failed, and then the failure
    // message below is not used.
    if (action != PRINT_NONE) {
        RunPendingPrint(action, path, outcome);
        return;
    }
    // A save given up (by a close) leaves the file as it was: nothing to tell.
    if (!outcome.written && !outcome.givenUp)
        AnswerSave([this, path, outcome] { TellNotWritten(path, outcome, _("Message")); });
}

// Defers the answer to the event loop. m_answersDue goes up at once and down after the answer
// returns, so it counts answers still queued as well as one whose dialog is open.
void ovMain::AnswerSave(std::function<void()> answer)
{
    // The message or print dialog is modal, and the list would still tell
    // of the save while it is open.
    ++m_answersDue;
    CallAfter([this, answer = std::move(answer)] {
        answer();
        --m_answersDue;
    });
}

// Copies the current file's line followed by its match lines. Once the row has been read the
// result is true, even if the text ends up in a file or the user declines that.
bool ovMain::CopyFileResults()
{
    ovListCtrlVirtual* list = SelectedResultList();
    qor::SearchResultDataStore* store = list != nullptr ? list->GetDataStore() : nullptr;
    RowCursor cursor;
    SearchResultItem item;
    // The order of the tests matters: a non-null store implies a non-null list, and
    // cursor.position holds a row only after GetCurrentRow has succeeded.
    if (store == nullptr || !list->HasCurrentRow() || !list->GetCurrentRow(cursor) ||
        !store->GetItem(cursor.position, item))
        return false;  // nothing was read: the clipboard keeps what it holds
    const std::uint64_t matches = store->GetMatchCount(cursor.position);
    const wxString path = qor::ResultTextExport::DisplayPath(item);
    wxString text = path;
    qor::ResultTextExport::FormatResultLine(text, item.Summary != 0, matches != 0, ovConfig::Get()->GetFindWhat());
    // A match that cannot be read is left out and the loop goes on. The last argument marks match
    // 0 as the first line of the file.
    for (std::uint64_t n = 0; n < matches; ++n) {
        wxString line;
        std::vector<int> positions;
        if (store->GetMatch(cursor.position, n, line, positions))
            text += qor::ResultTextExport::FormatMatchLine(line, path, item.Summary != 0, n == 0);
    }
    if (!CopyTextToClipboard(text))
        OfferSaveToFile(text);
    return true;
}

// Takes only the selected lines that belong to the current row's file. The lines are collected
// twice in one pass: text gets them all for the clipboard, matchLines only those flagged as
// matches.
bool ovMain::CopySelectedLines()
{
    wxBusyCursor busy;
    ovListCtrlVirtual* list = SelectedResultList();
    qor::SearchResultDataStore* store = list != nullptr ? list->GetDataStore() : nullptr;
    RowCursor cursor;
    if (store == nullptr || !list->HasCurrentRow() || !list->GetCurrentRow(cursor))
        return false;
    qor::SelectionSet selection;
    list->CopySelection(selection);
    wxString text;
    wxString matchLines;
    const bool built = ForEachSelectedLineOfFile(*store, cursor.position, ovConfig::Get()->GetFindWhat(), selection,
                                                 [&](const wxString& line, bool isMatch) {
                                                     text += line;
                                                     if (isMatch)
                                                         matchLines += line;
                                                 });
    if (!built)
        return false;
    // The file receives the match lines only, as the copy's way out.
    if (!CopyTextToClipboard(text))
        OfferSaveToFile(matchLines);
    return true;
}

// The result is true with no messages and also when the clipboard refuses them, unlike
// CopySelectedMessageLines, which passes the clipboard's answer on.
bool ovMain::CopyMessages()
{
    // The message lines, as the message list's own copy command takes them;
    // with none, the clipboard keeps what it holds.
    const wxString text = m_outputSetup->GetFindFilesOutput()->GetMessagesText();
    if (!text.empty())
        CopyTextToClipboard(text);
    return true;
}

bool ovMain::CopySelectedMessageLines()
{
    wxArrayString lines;
    m_outputSetup->GetSelectedLines(lines);
    if (lines.empty())
        return false;
    // The NUL escape character turns escaping off in wxJoin; the default would put a backslash
    // before a line feed inside a line. Lines "a" and "b" give "a\nb", with no line feed at the
    // end.
    return CopyTextToClipboard(wxJoin(lines, '\n', '\0'));
}

void ovMain::SaveOutput()
{
    const wxString path = m_dialogs->AskSavePath(_("Output"));
    if (path.empty())
        return;
    wxBusyCursor busy;
    ovFWOutput* findFiles = m_outputSetup->GetFindFilesOutput();
    const int mode = ovConfig::Get()->Getmode();
    // Plain text is written here directly and its failure told at once. Only mode 0 with a result
    // page showing goes on to the store, whose outcome arrives through OnResultSaved.
    if (mode != 0 || findFiles->GetSelection() == ovFWOutput::kMessagesPage) {
        wxString text;
        if (mode == 1)
            m_outputSetup->GetText(text);
        else
            text = findFiles->GetMessagesText();
        const platform::WriteOutcome outcome = platform::WriteTextFile(path, text);
        if (!outcome.written)
            TellNotWritten(path, outcome, kProduct);
        return;
    }
    // The store comes from the send-results setting, not from the page being shown. Without one,
    // nothing is saved.
    if (qor::SearchResultDataStore* store = GetTargetResultStore())
        store->SaveResults(path, SearchHeader(), ovConfig::Get()->GetFindWhat(), false, false, true);
    m_pendingPrint = PRINT_NONE;
}

void ovMain::OnSaveResult(wxCommandEvent& /*event*/)
{
    SaveOutput();
}

void ovMain::OnSaveAllResults(wxCommandEvent& /*event*/)
{
    SaveOutput();
}

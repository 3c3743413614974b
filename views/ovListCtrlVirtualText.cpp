// The result list's text forms, saving, selection helpers and context menu.

#include <wx/intl.h>

#include "config/ovConfig.h"
#include "search/ResultTextExport.h"
#include "search/SearchResultDataStore.h"
#include "views/MenuFromModel.h"
#include "views/ResultText.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

ResultTextOptions ovListCtrlVirtual::CurrentTextOptions()
{
    const ovConfig* config = ovConfig::Get();
    // Read from the settings on every call, so the text follows their present values. Criteria 1
    // is the name search, as in the context menu's state.
    return {config->GetFWSearchCriteria() == 1, config->GetFindWhat()};
}

// Dereferences m_store, so every caller tests it first. The result is a temporary bound to that
// store and to the options of the moment.
ResultText ovListCtrlVirtual::Text()
{
    return ResultText(*m_store, CurrentTextOptions());
}

wxString ovListCtrlVirtual::FormatNameSearchHeader()
{
    return ResultText::FormatNameSearchHeader(ovConfig::Get()->GetFindWhat());
}

void ovListCtrlVirtual::FormatResultLine(wxString& text, const wxString& path, bool summary, bool firstLine)
{
    ResultText::FormatResultLine(text, path, summary, firstLine);
}

std::uint64_t ovListCtrlVirtual::ParseLineNumber(const wxString& lineText)
{
    return ResultText::ParseLineNumber(lineText);
}

bool ovListCtrlVirtual::GetItemHeaderText(std::uint64_t position, wxString& text, bool summary)
{
    return m_store && Text().GetItemHeaderText(position, text, summary);
}

bool ovListCtrlVirtual::GetLineText(std::uint64_t position, std::uint64_t line, wxString& text, bool summary,
                                    bool firstLine)
{
    return m_store && Text().GetLineText(position, line, text, summary, firstLine);
}

bool ovListCtrlVirtual::GetAllText(wxString& text)
{
    text.clear();
    // Without a store the call still succeeds, with the text emptied above.
    if (!m_store)
        return true;
    Text().GetAllText(GetItemCount(), text);
    return true;
}

std::int64_t ovListCtrlVirtual::AppendResultsText(std::int64_t& item, std::int64_t& line, wxString& text,
                                                  std::uint64_t limit)
{
    // One assignment sets both the caller's item and the return value to -1, so either one shows
    // that there is nothing to read.
    if (!m_store)
        return item = -1;
    // The item and line go in by reference, so the caller's position can move on from one call to
    // the next.
    return Text().AppendResultsText(GetItemCount(), item, line, text, limit);
}

void ovListCtrlVirtual::SaveResults(const wxString& path)
{
    if (m_store)
        m_store->SaveResults(path, FormatNameSearchHeader(), ovConfig::Get()->GetFindWhat(), false, false, false);
}

void ovListCtrlVirtual::SaveResultsTable(const wxString& path)
{
    if (!m_store)
        return;
    // The column names are translated, but the comma separators and the closing line break are
    // fixed.
    const wxString header = _("Name") + ", " + _("Path") + ", " + _("Size") + ", " + _("Created") + ", " +
                            _("Modified") + ", " + _("Last Accessed") + ", " + _("Attributes") + "\r\n";
    // The last flag is what asks for the table; SaveResults passes false there.
    m_store->SaveResults(path, header, ovConfig::Get()->GetFindWhat(), false, false, true);
}

bool ovListCtrlVirtual::HasSelectedFiles()
{
    if (!m_store || !m_view)
        return false;
    std::uint64_t position = 0;
    RowCursor cursor;
    bool more = m_view->GetFirstSelected(position, cursor);
    while (more) {
        SearchResultItem item;
        // One selected item that is neither marked as processed nor a summary settles the answer.
        // Items that cannot be read are passed over.
        if (m_store->GetItem(position, item) && item.Processed == 0 && item.Summary == 0)
            return true;
        // The position is both the start and the result of the step, which moves the walk forward.
        more = m_view->GetNextSelectedItem(position, position, cursor);
    }
    return false;
}

bool ovListCtrlVirtual::MarkRowMoved(int row)
{
    OutputRow record;
    if (!m_view || !m_view->GetRow(row, record))
        return false;
    // The record is a local copy, so the mark counts only once UpdateRow has written it back. If
    // that fails, the preview and the paint stay untouched.
    record.item.Processed = 1;
    if (!m_view->UpdateRow(row, record))
        return false;
    Preview("Z");
    Refresh();
    return true;
}

void ovListCtrlVirtual::OnItemRightClick(wxTreeEvent&)
{
    OutputRow record;
    // The menu works on the current row, not on the item carried by the event, and does not open
    // while the list is busy.
    if (IsBusy() || !m_view || !m_view->GetRow(qorTreeListCtrl::GetCurrentRow(), record) || record.IsInfoRow())
        return;
    Preview(record.item.GetFullPath());
    const ovConfig* config = ovConfig::Get();
    ResultMenuState state;
    state.lineRow = !record.IsItemRow();
    state.summary = record.IsSummary();
    state.kind = record.item.Kind;
    // The setup panel runs the refresh timer exactly while its search runs.
    state.searching = IsRefreshTimerRunning();
    // Emptied while its rows are written to a file, the file would be cut.
    state.clearLocked = IsSaving();
    state.nameSearch = config->GetFWSearchCriteria() == 1;
    // All three conditions must hold; an empty find text alone is enough to turn this off.
    state.contentsWithText =
        config->GetFWSearchCriteria() == 0 && !config->GetFWMatchNoMatchFiles() && !config->GetFindWhat().empty();
    state.scrollOutput = config->GetFWScrollOutput();
    state.tools = SiblingTools::Detect();
    // The cursor is set before the menu opens, so its commands find the row it was opened for. A
    // file row is stored with line -1, a line row with its own index.
    m_view->SetCursor(static_cast<std::uint64_t>(record.itemPosition), record.IsItemRow() ? -1 : record.lineIndex,
                      record.IsItemRow() ? 1 : 0);
    PopupMenuModel(this, BuildResultListMenu(state));
}

void ovListCtrlVirtual::OnTogglePreview(wxCommandEvent&)
{
    ovFWOutput* output = FindOutput();
    if (!output)
        return;
    // The new state comes from the pane itself and is then stored, so the setting ends up matching
    // what is shown.
    const bool shown = !output->IsPreviewShown();
    output->ShowPreview(shown);
    ovConfig::Get()->SetFWOutputShowPreviewPane(shown);
}

void ovListCtrlVirtual::OnToggleScrollOutput(wxCommandEvent&)
{
    ovConfig* config = ovConfig::Get();
    // ScrollOutput reads this setting at each use, so the change also reaches a search that is
    // already running.
    config->SetFWScrollOutput(!config->GetFWScrollOutput());
}

void ovListCtrlVirtual::OnSaveToLocker(wxCommandEvent& event)
{
    // The frame hands the selected local files to the shredder's locker and
    // marks the rows it took; its command does exactly that.
    wxCommandEvent command(wxEVT_MENU, ID_SAVE_TO_LOCKER_IN_PY);
    // The new event keeps the original sender. Its different ID keeps it from matching this list's
    // own entry, and as a command event it can climb from the parent to the frame.
    command.SetEventObject(event.GetEventObject());
    if (wxWindow* parent = GetParent())
        parent->GetEventHandler()->ProcessEvent(command);
}

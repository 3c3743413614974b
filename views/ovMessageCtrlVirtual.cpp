/*
 * Shows message lines held in a file-backed line store through a virtual list, which asks for each
 * text as it paints. Adding a message stores its lines first, then widens the column, then raises
 * the item count, so the list does not ask for a line before it is stored. Clearing empties the
 * store and puts count and width back. The context menu's copy command reads the whole text from
 * the store, not from the list.
 */
#include "views/ovMessageCtrlVirtual.h"

#include <algorithm>
#include <limits>

#include <wx/msgdlg.h>

#include "config/ovConfig.h"
#include "util/ClipboardText.h"
#include "views/MenuFromModel.h"

// clang-format off
wxBEGIN_EVENT_TABLE(ovMessageCtrlVirtual, qorThemes::qorListCtrl)
    EVT_LIST_ITEM_RIGHT_CLICK(wxID_ANY, ovMessageCtrlVirtual::OnRightClick)
    EVT_MENU(ID_ML_COPY, ovMessageCtrlVirtual::OnCopyToClipboard)
wxEND_EVENT_TABLE()
// clang-format on

ovMessageCtrlVirtual::ovMessageCtrlVirtual(int themeStyle, wxWindow* parent, wxWindowID id)
    : qorThemes::qorListCtrl(themeStyle, parent, id, wxDefaultPosition, wxDefaultSize, kStyle)
{
}

void ovMessageCtrlVirtual::OpenBackingFile(const wxString& baseName)
{
    if (!m_lines.Open(ovConfig::GetSessionTempDir(true) + baseName + ".txt"))
        ShowOpenError();
}

void ovMessageCtrlVirtual::ShowOpenError() const
{
    wxMessageBox(_("Unable to open file ") + m_lines.GetPath(), "Olvex", wxOK | wxICON_ERROR);
}

void ovMessageCtrlVirtual::AddMessage(const wxString& text)
{
    // One count change for all the lines of the text, so a burst of
    // messages repaints once.
    if (m_lines.Add(text) == 0)
        return;
    WidenFor(text);
    SetItemCount(static_cast<long>(GetLineCount()));
}

void ovMessageCtrlVirtual::WidenFor(const wxString& text)
{
    // The room the list leaves around a row's text.
    constexpr int kTextMargin = 24;
    const int width = GetColumnWidth(0);
    // A line of few characters cannot be wider than the column: only the
    // others are measured, each a layout of its text.
    const std::size_t fits = static_cast<std::size_t>(width / (3 * std::max(GetCharWidth(), 1)));
    int widest = width;
    for (const wxString& line : MessageLineStore::SplitLines(text))
        if (line.length() > fits)
            widest = std::max(widest, GetTextExtent(line).x + kTextMargin);
    // The column only grows here; Clear brings it back to its starting width.
    if (widest > width)
        SetColumnWidth(0, widest);
}

void ovMessageCtrlVirtual::Clear()
{
    // A failure is reported, but the list is still shown empty.
    if (!m_lines.Clear())
        ShowOpenError();
    SetItemCount(0);
    SetColumnWidth(0, kColumnWidth);
}

std::uint32_t ovMessageCtrlVirtual::GetLineCount() const
{
    // Capped at the 32-bit maximum, because the list takes its count as a long, which has 32 bits
    // on Windows.
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(m_lines.GetLineCount(), std::numeric_limits<std::int32_t>::max()));
}

wxString ovMessageCtrlVirtual::OnGetItemText(long item, long) const
{
    return m_lines.GetLine(item);
}

void ovMessageCtrlVirtual::WriteAll(wxFile& file)
{
    m_lines.WriteAll(file);
}

bool ovMessageCtrlVirtual::GetAllText(wxString& text)
{
    // The text is not emptied first, unlike in the result list, so callers should pass an empty
    // string.
    m_lines.AppendAllText(text);
    return true;
}

void ovMessageCtrlVirtual::OnRightClick(wxListEvent& event)
{
    ShowContextMenu();
    event.Skip();
}

void ovMessageCtrlVirtual::ShowContextMenu()
{
    PopupMenuModel(this, BuildMessageListMenu());
}

void ovMessageCtrlVirtual::OnCopyToClipboard(wxCommandEvent&)
{
    wxString text;
    GetAllText(text);
    if (!CopyTextToClipboard(text))
        wxMessageBox(_("Unable to copy to clipboard."), _("Olvex: Error"), wxOK | wxICON_ERROR);
}

// The text-entry side of the find-files panel: the two find-what boxes with
// their hints, keys, history and favourites, the find-where box with its
// location history, and the road by which a typed, picked or browsed path
// reaches the search path list.

#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include "QORThemes/wx/qoroutlinecontainers.h"
#include "config/ovConfig.h"
#include "dialogs/FWFavorites.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/findfiles/FindFilesHost.h"
#include "dialogs/findfiles/FindFilesMenus.h"
#include "util/FolderPicker.h"
#include "util/ovUtil.h"

namespace {

// The lower right corner of a button, in its parent's coordinates.
wxPoint BelowRight(const wxWindow* button)
{
    // GetRect is relative to the button's parent. For the menu buttons that is the panel on which
    // PopupMenu is called, so the point needs no conversion. Subtracting 1 names the last pixel
    // inside: x 100 and width 24 give 123.
    const wxRect rect = button->GetRect();
    return wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1);
}

}  // namespace

// --- find-what boxes ----------------------------------------------------------

void FWSetup::CutFindWhatAtLineBreak()
{
    // The text is cut at the first CR or LF, so a text that starts with a line break becomes
    // empty. Without a break neither box is touched.
    const wxString text = GetFindWhatCtrl()->GetValue();
    const size_t lineBreak = text.find_first_of("\r\n");
    if (lineBreak == wxString::npos)
        return;
    const wxString firstLine = text.Left(lineBreak);
    m_contentBox->GetTextCtrl()->ChangeValue(firstLine);
    m_nameBox->GetTextCtrl()->ChangeValue(firstLine);
}

void FWSetup::OnToggleFindWhatBox(wxCommandEvent& /*event*/)
{
    // The cut reads the active box through GetFindWhatCtrl, so it comes before the switch. In a
    // name search singleOnly is true, which keeps the single-line box.
    CutFindWhatAtLineBreak();
    UpdateFindWhatField(!m_multiLine, m_nameRadio->GetValue());
    RefreshFindWhatHint(false, false);
}

void FWSetup::OnFindWhatSetFocus(wxFocusEvent& event)
{
    RefreshFindWhatHint(true, false);
    event.Skip();
}

void FWSetup::OnFindWhatKillFocus(wxFocusEvent& event)
{
    RefreshFindWhatHint(false, false);
    event.Skip();
}

void FWSetup::OnContentBoxKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == 'A' && event.GetModifiers() == wxMOD_CONTROL) {
        m_contentBox->GetTextCtrl()->SelectAll();
        return;
    }
    event.Skip();
}

void FWSetup::OnNameBoxKeyUp(wxKeyEvent& event)
{
    // While a search is under way Enter passes on, so pressing it again does not start a second
    // one.
    if (event.GetKeyCode() == WXK_RETURN && IsIdle()) {
        OnStart();
        return;
    }
    event.Skip();
}

// --- history and favourites menus -------------------------------------------

void FWSetup::OnHistoryButton(wxCommandEvent& /*event*/)
{
    ShowHistoryMenu(kHistoryFirstId, m_findWhatHistory, BelowRight(m_historyButton));
}

void FWSetup::ShowHistoryMenu(int firstId, const wxArrayString& list, const wxPoint& point)
{
    if (list.empty())
        return;
    wxMenu menu;
    // OnHistoryMenu applies the same HistoryMenuEntries limit, so an id maps back to the entry it
    // was made from: firstId + 2 is list[2].
    const size_t shown = HistoryMenuEntries(list.size());
    for (size_t i = 0; i < shown; ++i)
        menu.Append(firstId + static_cast<int>(i), list[i]);
    menu.Append(kHistoryClearId, _("<clear history>"));
    PopupMenu(&menu, point);
}

void FWSetup::OnHistoryMenu(wxCommandEvent& event)
{
    if (event.GetId() == kHistoryClearId) {
        m_findWhatHistory.Clear();
        ovConfig::Get()->SetFindWhatHistory(m_findWhatHistory);
        return;
    }
    const auto index = PickedIndex(event.GetId(), kHistoryFirstId, HistoryMenuEntries(m_findWhatHistory.size()));
    if (index)
        GetFindWhatCtrl()->ChangeValue(m_findWhatHistory[*index]);
}

void FWSetup::OnFavoritesButton(wxCommandEvent& /*event*/)
{
    ShowFavoritesMenu(kFavoritesAddId, m_favorites, BelowRight(m_favoritesButton));
}

void FWSetup::ShowFavoritesMenu(int firstId, const wxArrayString& list, const wxPoint& point)
{
    wxMenu menu;
    menu.Append(firstId, _("Add to Favorites"));
    menu.Append(firstId + 1, _("Edit Favorites"));
    menu.AppendSeparator();
    auto* favorites = new wxMenu;
    // Ids run on from firstId: add, edit, then the favorites, so the third favorite is firstId +
    // 4. OnFavoritesMenu decodes them with fixed constants, which must keep this spacing.
    const size_t shown = FavoritesMenuEntries(list.size());
    for (size_t i = 0; i < shown; ++i)
        favorites->Append(firstId + 2 + static_cast<int>(i), list[i]);
    wxMenuItem* submenu = menu.AppendSubMenu(favorites, _("Favorites"));
    submenu->Enable(!list.empty());
    PopupMenu(&menu, point);
}

void FWSetup::OnFavoritesMenu(wxCommandEvent& event)
{
    ovConfig* config = ovConfig::Get();
    if (event.GetId() == kFavoritesAddId) {
        wxArrayString titles = config->GetFindFavoritesTitles();
        // The panel holds the texts, while the titles are read from the settings at each call.
        // When AddFavorite reports success both lists are saved together, which keeps them in
        // step.
        if (AddFavorite(GetFindWhatText(), _("(no title)"), m_favorites, titles)) {
            config->SetFindFavoritesTitles(titles);
            config->SetFindFavorites(m_favorites);
        }
        return;
    }
    if (event.GetId() == kFavoritesEditId) {
        FWFavorites editor(this, 10153, _("Edit Favorites"), wxDefaultPosition, wxSize(400, 300),
                           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        // m_favorites is the panel's own copy, so edits reach the menu after it is read again;
        // leaving the editor without OK keeps the present list.
        if (editor.ShowModal() == wxID_OK)
            m_favorites = config->GetFindFavorites();
        return;
    }
    const auto index = PickedIndex(event.GetId(), kFavoritesFirstId, FavoritesMenuEntries(m_favorites.size()));
    if (index)
        GetFindWhatCtrl()->ChangeValue(m_favorites[*index]);
}

// --- find-where box and the add road ----------------------------------------

void FWSetup::OnFindWhereSetFocus(wxFocusEvent& event)
{
    // The hint is ordinary text in the box, recognised by comparing it with the translated string.
    // The wording in OnFindWhereKillFocus and OnFindWhereEnter must change with it, or the hint
    // would be taken for a typed path.
    if (GetFindWhereBox()->GetValue() == _("Type a path and press Enter, or use browse buttons"))
        GetFindWhereBox()->ChangeValue(wxString());
    event.Skip();
}

void FWSetup::OnFindWhereKillFocus(wxFocusEvent& event)
{
    if (GetFindWhereBox()->GetValue().empty())
        GetFindWhereBox()->ChangeValue(_("Type a path and press Enter, or use browse buttons"));
    event.Skip();
}

void FWSetup::OnFindWhereEnter(wxCommandEvent& /*event*/)
{
    const wxString text = GetFindWhereBox()->GetValue();
    if (text == _("Type a path and press Enter, or use browse buttons"))
        return;
    // AddUrlPath sees the text first and its result goes on; an empty result is refused by
    // AddPathFromUser.
    AddPathFromUser(m_locations.AddUrlPath(text));
}

void FWSetup::OnFindWhereSelected(wxCommandEvent& event)
{
    // The clear entry is a row of the drop-down, told apart by its translated text; other picks go
    // on to the default handling.
    if (event.GetString() != _("<clear history>")) {
        event.Skip();
        return;
    }
    m_locationHistory.Clear();
    GetFindWhereBox()->ChangeValue(wxString());
    SaveLocationHistory();
}

bool FWSetup::AddPathFromUser(const wxString& path)
{
    // The empty test comes first, so AddCheckedPath is not called with an empty path. After a
    // refusal the history is neither changed nor saved.
    if (path.empty() || !AddCheckedPath(path))
        return false;
    // The history keeps the path as the list stored it, at its top.
    AddToHistory(m_locations.GetPath(0), m_locationHistory);
    SaveLocationHistory();
    return true;
}

void FWSetup::OnAddFolder(wxCommandEvent& /*event*/)
{
    wxString folder;
    BrowseForFolder(this, folder, _("Select a folder"), m_host != nullptr ? m_host->GetExplorerFolder() : wxString());
    if (folder.empty())
        return;
    AddPathFromUser(folder);
    m_pathList->SetFocus();
}

void FWSetup::OnAddFile(wxCommandEvent& /*event*/)
{
    wxFileDialog dialog(this, _("Select a file"), wxString(), wxString(), "*.*", wxFD_OPEN, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_pathList->SetFocus();
    AddPathFromUser(dialog.GetPath());
}

void FWSetup::OnAddRemote(wxCommandEvent& /*event*/)
{
    // The location list handles remote paths itself; this handler does not go through
    // AddPathFromUser, so it adds nothing to m_locationHistory.
    m_locations.AddRemotePath();
}

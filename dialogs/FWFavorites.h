/*
 * Declares a modal editor whose handlers work on one FavoritesEditor and mirror it in a list
 * control. Row numbers of the list and entry numbers of the editor are the same, and each handler
 * that adds, moves or deletes has to keep them so.
 */
#pragma once

// "Edit Favorites": the editor of the find-files panel's favourites. It
// edits a copy of "Settings/FindFavoritesTitles" and "Settings/FindFavorites"
// and writes both back only on OK.

#include "dialogs/FavoritesEditor.h"
#include "dialogs/OptionDialog.h"
#include "dialogs/common/ovDialog.h"

class wxButton;
class wxInitDialogEvent;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class FWFavorites : public OptionDialog<ovDialog> {
public:
    // Leaves the window uncreated, as wx dynamic creation needs; Create has to follow.
    FWFavorites() = default;
    FWFavorites(wxWindow* parent, wxWindowID id = 10153, const wxString& title = _("Edit Favorites"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    int GetCurrentRow() const { return m_currentRow; }

private:
    void CreateControls() override;
    void LoadFavorites();
    void EnableControls(bool on);
    // Moves the boxes' text into the current entry; does nothing while no row is current.
    void StoreCurrentEdit();
    // Shows a row's texts and selects it.
    void ShowRow(long row);
    void SelectRow(long row);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnItemSelected(wxListEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void Moved(int row);

    FavoritesEditor m_editor;
    wxListCtrl* m_favList = nullptr;
    wxTextCtrl* m_titleText = nullptr;
    wxTextCtrl* m_contentsText = nullptr;
    wxButton* m_moveUpButton = nullptr;
    wxButton* m_moveDownButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    // The entry whose text the boxes hold, -1 for none; it can briefly differ from the list's own
    // selection.
    int m_currentRow = -1;
    wxWindowID m_dialogId = -1;

    wxDECLARE_DYNAMIC_CLASS(FWFavorites);
};

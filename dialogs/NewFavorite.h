#pragma once

// "New Favorite": asks for the title and the text of one new favourite; the
// text must not be empty, the title may.

#include "dialogs/OptionDialog.h"
#include "dialogs/common/ovDialog.h"

class wxTextCtrl;

class NewFavorite : public OptionDialog<ovDialog> {
public:
    NewFavorite() = default;
    NewFavorite(wxWindow* parent, wxWindowID id, const wxString& title = _("New Favorite"),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    wxString GetFavoriteTitle() const;
    wxString GetContents() const;

private:
    void CreateControls() override;
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxTextCtrl* m_title = nullptr;
    wxTextCtrl* m_contents = nullptr;

    wxDECLARE_DYNAMIC_CLASS(NewFavorite);
};

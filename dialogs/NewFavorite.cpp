/*
 * Builds a modal dialog with a title field, a larger contents field and a button row, and closes
 * it through its own OK and Cancel handlers. OK is held back while the contents are empty. The
 * getters read straight from the text controls, so they need a created dialog that has not been
 * destroyed yet.
 */
#include "dialogs/NewFavorite.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dialogs/DialogParts.h"

wxIMPLEMENT_DYNAMIC_CLASS(NewFavorite, ovDialog);

NewFavorite::NewFavorite(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

void NewFavorite::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_STATIC, _("New Favorite Title")), 0, wxEXPAND | wxALL, 5);
    m_title = new wxTextCtrl(this, 10165, wxString(), wxDefaultPosition, wxSize(300, -1));
    top->Add(m_title, 0, wxEXPAND | wxALL, 5);
    top->Add(new wxStaticText(this, wxID_STATIC, _("New Favorite Contents")), 0, wxEXPAND | wxALL, 5);
    // This row alone has proportion 1, so it takes the extra height when the dialog is resized.
    m_contents = new wxTextCtrl(this, 10166, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    top->Add(m_contents, 1, wxEXPAND | wxALL, 5);
    wxStdDialogButtonSizer* buttons = CreateButtonRow(*this);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    Bind(wxEVT_BUTTON, &NewFavorite::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &NewFavorite::OnCancel, this, wxID_CANCEL);
}

wxString NewFavorite::GetFavoriteTitle() const
{
    return m_title->GetValue();
}

wxString NewFavorite::GetContents() const
{
    return m_contents->GetValue();
}

void NewFavorite::OnOK(wxCommandEvent& /*event*/)
{
    // Returning without EndModal keeps the dialog open with the typed title intact. The text is
    // not trimmed, so a single space passes.
    if (m_contents->GetValue().empty()) {
        wxMessageBox(_("Favorite's contents cannot be empty"), _("Favorite Creation Error"),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    EndModal(wxID_OK);
}

void NewFavorite::OnCancel(wxCommandEvent& /*event*/)
{
    EndModal(wxID_CANCEL);
}

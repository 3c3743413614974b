#include "dialogs/accountmanager/NetTrustDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "Net/manager/NetTrustPrompt.h"
#include "accounts/PasswordPrompt.h"

NetTrustDialog::NetTrustDialog(wxWindow* parent, const wxString& server, const wxString& description)
    : qorDialog(parent, wxID_ANY, _("Unknown Server"), wxDefaultPosition, wxDefaultSize,
                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC,
                                wxString::Format(_("The identity of %s could not be verified."), server)),
               wxSizerFlags().Border(wxALL, 10));
    auto* details = new wxTextCtrl(this, wxID_ANY, description, wxDefaultPosition, wxSize(520, 160),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    sizer->Add(details, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 10));
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Connect to this server and trust it from now on?")),
               wxSizerFlags().Border(wxALL, 10));
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("Accept")));
    auto* reject = new wxButton(this, wxID_CANCEL, _("Reject"));
    buttons->AddButton(reject);
    buttons->Realize();
    sizer->Add(buttons, wxSizerFlags().Right().Border(wxALL, 10));
    SetSizerAndFit(sizer);
    SetAffirmativeId(wxID_CANCEL);
    reject->SetDefault();
    reject->SetFocus();
    Centre();
}

bool AskTrust(wxWindow* parent, const wxString& server, const wxString& description)
{
    NetTrustDialog dialog(parent, server, description);
    return dialog.ShowModal() == wxID_OK;
}

wxString AskPassword(wxWindow* parent, bool passphrase)
{
    wxPasswordEntryDialog dialog(parent, passphrase ? _("Passphrase:") : _("Password:"),
                                 passphrase ? _("Passphrase") : _("Password"), wxString(),
                                 wxOK | wxCANCEL | wxCENTRE);
    return dialog.ShowModal() == wxID_OK ? dialog.GetValue() : wxString();
}

void InstallNetPrompts()
{
    SetPasswordPrompt(AskPassword);
    qor::SetTrustPrompt(AskTrust);
}

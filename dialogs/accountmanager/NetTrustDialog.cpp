/*
 * Builds the question about a server that could not be verified, and supplies the functions that
 * put it and the password question to the user. InstallNetPrompts hands AskTrust and AskPassword
 * over as callbacks. AskTrust runs a NetTrustDialog modally and turns its return code into a bool:
 * OnAccept is the one place here that sets wxID_OK, so leaving the dialog in another way counts as
 * refusal.
 */
#include "dialogs/accountmanager/NetTrustDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "Net/manager/NetTrustPrompt.h"
#include "accounts/PasswordPrompt.h"

NetTrustDialog::NetTrustDialog(wxWindow* parent, const wxString& server, const wxString& description, bool changed)
    : qorDialog(parent, wxID_ANY, changed ? _("Server Certificate Changed") : _("Unknown Server"), wxDefaultPosition,
                wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString heading =
        changed ? wxString::Format(_("The certificate of %s has changed since you trusted it.\n"
                                     "Another server may be answering in its place."),
                                   server)
                : wxString::Format(_("The identity of %s could not be verified."), server);
    sizer->Add(new wxStaticText(this, wxID_STATIC, heading), wxSizerFlags().Border(wxALL, 10));
    auto* details = new wxTextCtrl(this, wxID_ANY, description, wxDefaultPosition, wxSize(760, 170),
                                   wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    sizer->Add(details, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT, 10));
    sizer->Add(new wxStaticText(this, wxID_STATIC,
                                changed ? _("Trust the new certificate in place of the one trusted before?")
                                        : _("Connect to this server and trust it from now on?")),
               wxSizerFlags().Border(wxALL, 10));
    auto* buttons = new wxStdDialogButtonSizer;
    auto* accept = new wxButton(this, wxID_OK, changed ? _("Trust New Certificate") : _("Accept"));
    // Enter presses the affirmative button, which is Reject here: Accept
    // answers only its own click.
    accept->Bind(wxEVT_BUTTON, &NetTrustDialog::OnAccept, this);
    // The sizer sorts its buttons by id into the platform's order, so both must be added before
    // Realize lays them out.
    buttons->AddButton(accept);
    auto* reject = new wxButton(this, wxID_CANCEL, _("Reject"));
    buttons->AddButton(reject);
    buttons->Realize();
    sizer->Add(buttons, wxSizerFlags().Right().Border(wxALL, 10));
    SetSizerAndFit(sizer);
    // The standard button handling closes the dialog for the affirmative id and for Cancel. With
    // Cancel in both roles, wxID_OK closes nothing by itself and OnAccept has to end the dialog.
    SetAffirmativeId(wxID_CANCEL);
    reject->SetDefault();
    reject->SetFocus();
    Centre();
}

void NetTrustDialog::OnAccept(wxCommandEvent& /*event*/)
{
    // EndModal is valid only while a modal loop runs; a modeless dialog just records the code and
    // hides.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

bool AskTrust(wxWindow* parent, const wxString& server, const wxString& description, bool changed)
{
    NetTrustDialog dialog(parent, server, description, changed);
    return dialog.ShowModal() == wxID_OK;
}

wxString AskPassword(wxWindow* parent, bool passphrase, const wxString& message)
{
    const wxString said = !message.empty() ? message : passphrase ? _("Passphrase:") : _("Password:");
    wxPasswordEntryDialog dialog(parent, said,
                                 passphrase ? _("Passphrase") : _("Password"), wxString(),
                                 wxOK | wxCANCEL | wxCENTRE);
    // Cancel and an OK with nothing typed both give the empty string, so a caller cannot tell them
    // apart.
    return dialog.ShowModal() == wxID_OK ? dialog.GetValue() : wxString();
}

void InstallNetPrompts()
{
    SetPasswordPrompt(AskPassword);
    qor::SetTrustPrompt(AskTrust);
}

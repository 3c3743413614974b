#pragma once

#include "util/qorDialog.h"

// Asks whether to trust a server the network layer could not verify: the
// server and what it presented (certificate or host key, with its
// fingerprint and why it was not verified). With `changed` it is the
// question of its own about a certificate other than the one trusted for
// that server before, with both fingerprints; accepting replaces the one
// trusted before. "Reject" is the default: Enter and Escape both press it,
// so only a deliberate click (or Space on the other button) accepts.
class NetTrustDialog : public qorDialog {
public:
    NetTrustDialog(wxWindow* parent, const wxString& server, const wxString& description, bool changed);

private:
    void OnAccept(wxCommandEvent& event);
};

// Shows the dialog modally; true when the user accepted.
bool AskTrust(wxWindow* parent, const wxString& server, const wxString& description, bool changed);
// The password (or passphrase) prompt saying `message` (or just "Password:"):
// the typed text, empty when cancelled.
wxString AskPassword(wxWindow* parent, bool passphrase, const wxString& message);
// Puts both questions in place of the network layer's prompts.
void InstallNetPrompts();

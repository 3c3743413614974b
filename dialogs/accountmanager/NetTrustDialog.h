#pragma once

#include "util/qorDialog.h"

// Asks whether to trust a server the network layer could not verify: the
// server and what it presented (certificate or host key, with its
// fingerprint and why it was not verified). "Reject" is the default: Enter
// and Escape both press it, so only a deliberate click accepts.
class NetTrustDialog : public qorDialog {
public:
    NetTrustDialog(wxWindow* parent, const wxString& server, const wxString& description);
};

// Shows the dialog modally; true when the user accepted.
bool AskTrust(wxWindow* parent, const wxString& server, const wxString& description);
// The password (or passphrase) prompt: the typed text, empty when cancelled.
wxString AskPassword(wxWindow* parent, bool passphrase);
// Puts both questions in place of the network layer's prompts.
void InstallNetPrompts();

#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

namespace qor {

// Asks the user whether to trust a server the network layer cannot verify
// (a certificate no trusted authority vouches for, an SSH host key seen for
// the first time, or, with `changed`, a certificate other than the one
// trusted for the server before); true accepts. The windows layer fills in
// the question with SetTrustPrompt; until then every server is declined.
using TrustPromptFunction =
    std::function<bool(wxWindow* parent, const wxString& server, const wxString& description, bool changed)>;

void SetTrustPrompt(TrustPromptFunction prompt);
bool PromptForTrust(wxWindow* parent, const wxString& server, const wxString& description, bool changed);

}  // namespace qor

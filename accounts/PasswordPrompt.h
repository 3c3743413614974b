#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

// Asks the user for a password (or, with `passphrase`, a key or certificate
// passphrase) on the main thread; empty text when cancelled. `message` is what
// the prompt says (whom the secret is for, and why a login failed); empty, it
// says "Password:" or "Passphrase:". The windows layer fills in the dialog
// with SetPasswordPrompt; until then every prompt answers empty, as a
// cancelled one does.
using PasswordPromptFunction = std::function<wxString(wxWindow* parent, bool passphrase, const wxString& message)>;

void SetPasswordPrompt(PasswordPromptFunction prompt);
wxString PromptForPassword(wxWindow* parent, bool passphrase, const wxString& message = wxString());

#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

// Asks the user for a password (or, with `passphrase`, a key or certificate
// passphrase) on the main thread; empty text when cancelled. The windows layer
// fills in the dialog with SetPasswordPrompt; until then every prompt answers
// empty, as a cancelled one does.
using PasswordPromptFunction = std::function<wxString(wxWindow* parent, bool passphrase)>;

void SetPasswordPrompt(PasswordPromptFunction prompt);
wxString PromptForPassword(wxWindow* parent, bool passphrase);

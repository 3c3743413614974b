#pragma once

#include <wx/string.h>

namespace platform {

// The user's application-data folder: the XDG configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), without a trailing separator. Read from
// the environment on each call; needs no application object, so libraries
// that a foreign program loads can call it.
wxString GetUserAppDataDir();

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share.
wxString GetUserDataDir();

// The product's own folder below it: "Qorsoft/Olvex".
wxString GetProductAppDataDir();

}  // namespace platform

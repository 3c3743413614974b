#pragma once

#include <wx/string.h>

namespace platform {

// The user's application-data folder: the XDG configuration folder
// ($XDG_CONFIG_HOME, else ~/.config), without a trailing separator.
wxString GetUserAppDataDir();

// The product's own folder below it: "Qorsoft/Olvex".
wxString GetProductAppDataDir();

}  // namespace platform

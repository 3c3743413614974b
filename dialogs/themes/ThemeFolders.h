#pragma once

#include <wx/string.h>

// The folder of files that override the built-in themes, under the settings
// folder.
wxString GetDefaultThemeFolder();
// The folder of the user's own themes, under the settings folder.
wxString GetCustomThemeFolder();

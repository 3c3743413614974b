#pragma once

#include <wx/string.h>

// The menu bar and the toolbar the program has when no configuration file
// loads; every line ends with CR LF.
const wxString& DefaultMenuText();
const wxString& DefaultToolbarText();

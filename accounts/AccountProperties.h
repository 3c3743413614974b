#pragma once

#include <map>

#include <wx/string.h>

// One remote account: key ("Account Id", "Server Address", "Port", ...) to
// value text, ordered by code-unit comparison of the keys.
using AccountProperties = std::map<wxString, wxString>;

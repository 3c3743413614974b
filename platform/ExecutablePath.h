#pragma once

#include <wx/string.h>

namespace platform {

// The full path of the running executable (from /proc/self/exe); empty when
// the system cannot tell.
wxString GetExecutablePath();

}  // namespace platform

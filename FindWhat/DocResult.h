#pragma once

#include <wx/string.h>

#include "util/DocResult.h"

// Any other failure; it has no name.
constexpr int kDocOtherError = -8;

// The name of a result code ("doc_OK" ...), empty for any other value.
wxString DocResultName(int code);

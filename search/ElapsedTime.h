#pragma once

#include <cstdint>

#include <wx/string.h>

// Under a minute: the seconds with two decimals ("1.50") and `inSeconds` set,
// so that callers append " seconds"; otherwise "HH:MM:SS". Always true.
bool FormatElapsedTime(std::int64_t milliseconds, wxString& text, bool& inSeconds);

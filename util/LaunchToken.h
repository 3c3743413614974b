#pragma once

#include <cstdint>

#include <wx/string.h>

// The launch token that the find-in-files scanner passes to the extractor
// program: the launcher's millisecond tick count, rotated by a fixed number of
// bits and written as unsigned decimal digits. The extractor undoes the
// rotation and runs only when its own tick count lies a short time after the
// encoded one. Both programs take these functions from here.

// The token for the tick count `tickMs`.
wxString MakeLaunchToken(std::uint32_t tickMs);

// Whether `token` was made no longer than the accepted window before `nowMs`.
// A text that is not wholly an unsigned decimal number within 32 bits counts
// as 0.
bool IsLaunchTokenFresh(const wxString& token, std::uint32_t nowMs);

// How long after its making a token is accepted.
constexpr std::uint32_t kLaunchTokenWindowMs = 15000;

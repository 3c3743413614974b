#pragma once

// What the user is to be told once the program's window is up about the
// files read while it started: a settings, account, menu, toolbar or theme
// file that was refused or cut short. Kept from any thread until taken.

#include <vector>

#include <wx/string.h>

namespace platform {

void AddStartupNotice(const wxString& text);
// The notices kept so far, in the order they came; they are no longer kept.
std::vector<wxString> TakeStartupNotices();

}  // namespace platform

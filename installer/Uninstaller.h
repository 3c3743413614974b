#pragma once

#include <string>

namespace dresline {

// Uninstalls one product: starts "msiexec" of the system folder with "/x",
// the product code and `userInterface` ("/qn" or "/qb") as separate
// arguments, waits for it to end, however long that takes, and then pauses
// (3,000 ms, or the milliseconds of QORSOFT_UNINSTALL_PAUSE_MS) so that the
// system installer can finish. False when msiexec cannot be started or
// waited for; its own exit status does not count.
bool Uninstall(const std::string& systemFolder, const std::string& productCode, const char* userInterface);

}  // namespace dresline

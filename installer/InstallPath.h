#pragma once

#include <cstdint>

#include "installer/Properties.h"

namespace dresline {

// Sets "INSTALLDIR" to the "Path" value of the machine's App Paths entry of
// `program`, looked up in the native view and then in the 32-bit one. 0 when
// it was set or neither view has it (the property then stays as it was);
// 1627 when setting fails.
std::uint32_t SetInstallDirFromAppPaths(MSIHANDLE handle, const char* program);

}  // namespace dresline

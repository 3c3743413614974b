#pragma once

namespace platform {

// Whether the system is a 64-bit one, where the installer library works with
// the 64-bit builds of the maker's programs. QORSOFT_SYSTEM_BITS ("32" or
// "64") answers it when set; otherwise a 64-bit build of the library, or the
// machine's kind, tells.
bool IsWow64();

}  // namespace platform

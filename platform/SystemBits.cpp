#include "platform/SystemBits.h"

#include <cstdlib>
#include <cstring>
#include <sys/utsname.h>

namespace platform {

bool IsWow64()
{
    const char* bits = std::getenv("QORSOFT_SYSTEM_BITS");
    if (bits != nullptr && (std::strcmp(bits, "32") == 0 || std::strcmp(bits, "64") == 0))
        return bits[0] == '6';
    if (sizeof(void*) == 8)
        return true;
    utsname system {};
    return ::uname(&system) == 0 && std::strstr(system.machine, "64") != nullptr;
}

}  // namespace platform

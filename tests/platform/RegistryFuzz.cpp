#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Registry.h"

// Registry files are written by hand and by other programs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::ParseRegistryText(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}

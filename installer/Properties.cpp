/*
 * Wraps the installer's property calls, turning their status codes into true or false.
 */
#include "installer/Properties.h"

namespace dresline {

namespace {

constexpr std::uint32_t kPropertyBufferSize = 260;

}  // namespace

bool GetProperty(MSIHANDLE handle, const char* name, std::string& value)
{
    char buffer[kPropertyBufferSize] = {};
    // Goes in as the buffer size and comes back as the length without the terminating zero, so at
    // most 259 bytes fit. On failure `value` is left unchanged.
    std::uint32_t length = kPropertyBufferSize;
    if (platform::MsiGetPropertyA(handle, name, buffer, &length) != platform::kMsiSuccess)
        return false;
    value.assign(buffer, length);
    return true;
}

bool SetProperty(MSIHANDLE handle, const char* name, const std::string& value)
{
    return platform::MsiSetPropertyA(handle, name, value.c_str()) == platform::kMsiSuccess;
}

}  // namespace dresline

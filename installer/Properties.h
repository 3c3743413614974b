#pragma once

#include <cstdint>
#include <string>

#include "platform/InstallerDatabase.h"

namespace dresline {

using platform::MSIHANDLE;

// What custom actions answer the installer.
constexpr std::uint32_t kActionSucceeded = 0;
constexpr std::uint32_t kActionFailed = 1627;

// Reads a property through a buffer of 260 bytes; false when the installer
// refuses or the value does not fit.
bool GetProperty(MSIHANDLE handle, const char* name, std::string& value);

bool SetProperty(MSIHANDLE handle, const char* name, const std::string& value);

}  // namespace dresline

#pragma once

// The three calls of the system installer that the installer library makes,
// answered from files of our own beside the machine's registry file:
//
// - "related-products.ini": the installed products by upgrade code, one line
//   "{upgrade code}={product code}" each, in the order in which the installer
//   enumerates them. Blank lines and lines starting with ";" or "#" are
//   ignored. A missing file means that no product is installed.
// - "installer-<handle>.properties": the properties of the installer session
//   that the handle names, one line "Name=Value" each (names are compared
//   with regard to case, values are kept as written). A handle without such a
//   file is not valid.

#include <cstdint>

#include <wx/string.h>

namespace platform {

using MSIHANDLE = std::uint32_t;

// Results, with the numbers the installer gives them.
constexpr std::uint32_t kMsiSuccess = 0;
constexpr std::uint32_t kMsiInvalidHandle = 6;
constexpr std::uint32_t kMsiInvalidParameter = 87;
constexpr std::uint32_t kMsiMoreData = 234;
constexpr std::uint32_t kMsiNoMoreItems = 259;
constexpr std::uint32_t kMsiBadConfiguration = 1610;

// Characters of a product code with its braces, and the buffer it needs.
constexpr std::uint32_t kProductCodeLength = 38;
constexpr std::uint32_t kProductCodeBufferSize = kProductCodeLength + 1;

wxString GetRelatedProductsFile();
wxString GetInstallerPropertyFile(MSIHANDLE handle);

// The product code at `index` among the products related to `upgradeCode`,
// into a buffer of kProductCodeBufferSize bytes: 0, or 259 past the last one;
// 87 for a reserved value other than 0, a missing buffer or an upgrade code
// that is no code; 1610 when the file cannot be read or holds a line that is
// no "{code}={code}".
std::uint32_t MsiEnumRelatedProductsA(const char* upgradeCode, std::uint32_t reserved, std::uint32_t index,
                                      char* productCode);

// Sets a property; a missing or empty value removes it. 6 for a handle
// without a property file, 87 for a missing name or text that the file cannot
// hold (an empty name, "=" in a name, line breaks), 1610 when the file cannot
// be changed.
std::uint32_t MsiSetPropertyA(MSIHANDLE handle, const char* name, const char* value);

// Reads a property (an unset one reads as empty) into `value`, whose size in
// bytes `length` gives. On return `length` holds the length of the value
// without its terminating zero. 234 when the buffer is too small (it then
// receives as much as fits); with no buffer, only the length is given.
std::uint32_t MsiGetPropertyA(MSIHANDLE handle, const char* name, char* value, std::uint32_t* length);

}  // namespace platform

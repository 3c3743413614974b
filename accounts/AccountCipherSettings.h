#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "accounts/TwofishEcb.h"

// What the password cipher of the shared account files needs besides the
// password: the key, the end marker placed after the password and the filler
// of the rest of the block. The maker's products share the files, so these are
// values under the maker's common registry key
//
//   [Software\Qorsoft\Common\FTP Accounts]
//   Password Key=<32 hexadecimal digits>
//   Password End Marker=<6 printable ASCII characters>
//   Password Filler=<244 hexadecimal digits>
//
// of the user's registry file, then the machine's; a value missing or
// malformed in both takes the common default.
struct AccountCipherSettings {
    TwofishKey key;
    std::string endMarker;
    std::array<uint8_t, 122> filler;
};

AccountCipherSettings DefaultAccountCipherSettings();
AccountCipherSettings LoadAccountCipherSettings();

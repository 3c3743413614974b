#pragma once

#include <string>

namespace olvex::test {

// The bytes of a UTF-16LE file with its byte-order mark holding `ascii`.
inline std::string Utf16Le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

}  // namespace olvex::test

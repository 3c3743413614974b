/*
 * Writes a tick count as rotated decimal digits, and judges a token's age by reversing both steps.
 */
#include "util/LaunchToken.h"

namespace {

constexpr unsigned kRotation = 13;

std::uint32_t RotateLeft(std::uint32_t value, unsigned bits)
{
    return (value << bits) | (value >> (32 - bits));
}

std::uint32_t ParseToken(const wxString& token)
{
    // Ten digits hold any 32-bit value and cannot overflow the 64-bit sum.
    if (token.empty() || token.length() > 10)
        return 0;
    std::uint64_t value = 0;
    for (const wxUniChar c : token) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<std::uint64_t>(c.GetValue() - '0');
    }
    return value > 0xFFFFFFFFu ? 0 : static_cast<std::uint32_t>(value);
}

}  // namespace

wxString MakeLaunchToken(std::uint32_t tickMs)
{
    return wxString::Format("%lu", static_cast<unsigned long>(RotateLeft(tickMs, kRotation)));
}

bool IsLaunchTokenFresh(const wxString& token, std::uint32_t nowMs)
{
    const std::uint32_t made = RotateLeft(ParseToken(token), 32 - kRotation);
    // Unsigned subtraction survives a counter wrap: made 0xFFFFFF00, now 0x100, gives 512 ms.
    return static_cast<std::uint32_t>(nowMs - made) < kLaunchTokenWindowMs;
}

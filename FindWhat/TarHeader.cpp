/*
 * Decodes and edits one header block in memory, leaving file access to the caller. Changing a
 * number or name makes the stored checksum stale, so PutSum must run after the last edit. The
 * magic field decides whether the prefix field takes part in names.
 */
#include "FindWhat/TarHeader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace tar_header {

namespace {

constexpr std::size_t kSumField = 148;
constexpr std::size_t kSumWidth = 8;
constexpr std::size_t kMagicField = 257;
constexpr std::size_t kPrefixField = 345;
constexpr std::size_t kPrefixWidth = 155;

// The sum of a header's bytes with its checksum field taken as spaces.
std::int64_t HeaderSum(const Block& header, bool asSigned)
{
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < sizeof header; ++i) {
        const bool inSumField = i >= kSumField && i < kSumField + kSumWidth;
        const char c = inSumField ? ' ' : header[i];
        sum += asSigned ? static_cast<signed char>(c) : static_cast<unsigned char>(c);
    }
    return sum;
}

std::string Field(const char* field, std::size_t width)
{
    // A field filled to its full width has no NUL, so the search stops at the width.
    return std::string(field, ::strnlen(field, width));
}

void PutField(char* field, std::size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

}  // namespace

off_t Padded(off_t length)
{
    // For example, 0 stays 0, 1 gives 512 and 513 gives 1024.
    return (length + kBlock - 1) / kBlock * kBlock;
}

bool IsValidHeader(const Block& header)
{
    const std::int64_t stored = ReadNumber(header + kSumField, kSumWidth);
    // Refusing negative values first keeps ReadNumber's -1 from matching a negative signed sum.
    return stored >= 0 && (stored == HeaderSum(header, false) || stored == HeaderSum(header, true));
}

std::int64_t ReadNumber(const char* field, std::size_t width)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(field);
    std::int64_t value = 0;
    if (bytes[0] & 0x80) {
        if (bytes[0] != 0x80)
            return -1;  // negative, or too large for any file here
        for (std::size_t i = 1; i < width; ++i) {
            // Tested before the shift, so that the next byte cannot overflow the value.
            if (value > (INT64_MAX >> 8))
                return -1;
            value = (value << 8) | bytes[i];
        }
        return value;
    }
    std::size_t i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    // A blank field reads as 0, while a stray character such as "8" gives -1.
    return i < width && field[i] != ' ' && field[i] != '\0' ? -1 : value;
}

void PutNumber(char* field, std::size_t width, std::uint64_t value)
{
    // A width of 12 leaves 11 octal digits, or 33 bits: 8589934591 is still written in octal,
    // 8589934592 in base-256.
    if (value >> (3 * (width - 1)) == 0) {
        std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
        return;
    }
    field[0] = static_cast<char>(0x80);
    for (std::size_t i = width - 1; i > 0; --i, value >>= 8)
        field[i] = static_cast<char>(value & 0xff);
}

void PutSum(Block& header)
{
    // The sum is at most 504 * 255 + 8 * 32 = 128776, which fits six octal digits. The NUL follows
    // them and a space fills the last byte.
    std::snprintf(header + kSumField, kSumWidth - 1, "%06llo",
                  static_cast<unsigned long long>(HeaderSum(header, false)));
    header[kSumField + kSumWidth - 1] = ' ';
}

bool IsPosixUstar(const Block& header)
{
    // Six bytes are compared to include the NUL, which tells this magic from GNU tar's "ustar"
    // followed by a space.
    return std::memcmp(header + kMagicField, "ustar", 6) == 0;
}

std::string HeaderName(const Block& header)
{
    const std::string name = Field(header + kNameField, kNameWidth);
    const std::string prefix = IsPosixUstar(header) ? Field(header + kPrefixField, kPrefixWidth) : std::string();
    return prefix.empty() ? name : prefix + "/" + name;
}

bool PutHeaderName(Block& header, const std::string& name)
{
    const bool ustar = IsPosixUstar(header);
    // Cleared first, or an old prefix would be joined to a new short name.
    if (ustar)
        PutField(header + kPrefixField, kPrefixWidth, std::string());
    if (name.size() <= kNameWidth) {
        PutField(header + kNameField, kNameWidth, name);
        return true;
    }
    // ustar splits a long name at a "/" into the prefix and the name fields.
    const std::size_t split = name.find('/', name.size() - kNameWidth - 1);
    // The search began where at most 100 bytes remain after the slash: at index 49 for a 150-byte
    // name. It finds the shortest usable prefix, so if that exceeds 155 bytes no later slash can
    // help.
    if (ustar && split != std::string::npos && split > 0 && split <= kPrefixWidth) {
        PutField(header + kPrefixField, kPrefixWidth, name.substr(0, split));
        PutField(header + kNameField, kNameWidth, name.substr(split + 1));
        return true;
    }
    PutField(header + kNameField, kNameWidth, name);
    return false;
}

}  // namespace tar_header

/*
 * Decodes one UTF-8 sequence: the lead byte gives the length and first bits, each continuation
 * byte adds six more, and the result's range is checked before it is packed as UTF-16.
 */
#include "docconv/Utf8Char.h"

namespace {

constexpr std::uint32_t kReplacement = 0xFFFD;

}  // namespace

std::uint32_t DecodeUtf8Char(const InputSpan& text, std::uint64_t offset)
{
    const std::uint8_t lead = text.U8(offset);
    if (lead < 0x80)
        return lead;
    unsigned extra;
    std::uint32_t code;
    std::uint32_t lowest;
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1, code = lead & 0x1F, lowest = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2, code = lead & 0x0F, lowest = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3, code = lead & 0x07, lowest = 0x10000;
    } else {
        return kReplacement;
    }
    if (!text.Contains(offset + 1, extra))
        return kReplacement;
    for (unsigned i = 1; i <= extra; ++i) {
        const std::uint8_t next = text.U8(offset + i);
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        code = code << 6 | (next & 0x3F);
    }
    // The lowest value rejects overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return kReplacement;
    if (code <= 0xFFFF)
        return code;
    // U+1F600 leaves 0xF600, which gives 0xD83D and 0xDE00, packed as 0xDE00D83D.
    code -= 0x10000;
    return (0xD800 + (code >> 10)) | (0xDC00 + (code & 0x3FF)) << 16;
}

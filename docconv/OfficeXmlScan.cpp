#include "docconv/OfficeXmlScan.h"

#include <cstring>

#include "docconv/NameHash.h"
#include "docconv/Utf8Char.h"

namespace {

bool IsXmlSpace(std::uint8_t byte)
{
    return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
}

bool IsTokenByte(std::uint8_t byte)
{
    return byte >= 0x2C && byte <= 0x7A && byte != '=' && byte != '>';
}

// The byte at `offset`, or 0 past the end of the part.
std::uint8_t ByteAt(const InputSpan& part, std::uint64_t offset)
{
    return offset < part.Size() ? part.U8(offset) : 0;
}

// The offset of the first `byte` from `offset` on, or the part's size.
std::uint64_t FindByte(const InputSpan& part, std::uint64_t offset, std::uint8_t byte)
{
    if (offset >= part.Size())
        return part.Size();
    const std::uint8_t* start = part.At(offset, part.Size() - offset);
    const void* hit = std::memchr(start, byte, part.Size() - offset);
    return hit ? offset + static_cast<std::uint64_t>(static_cast<const std::uint8_t*>(hit) - start) : part.Size();
}

void PutCodePoint(XmlTextSink& sink, std::uint32_t code)
{
    if (code > 0xFFFF) {
        code -= 0x10000;
        sink.Put(static_cast<char16_t>(0xD800 + (code >> 10)));
        sink.Put(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        return;
    }
    if (code >= 0xF000 && code <= 0xF0FF)
        code -= 0xF000;
    sink.Put(static_cast<char16_t>(code));
}

// The character of a numeric reference ("#233", "#x20AC"), or 0.
std::uint32_t NumericReference(const InputSpan& part, std::uint64_t from, std::uint64_t to)
{
    const bool hex = from < to && (part.U8(from) == 'x' || part.U8(from) == 'X');
    std::uint32_t code = 0;
    for (std::uint64_t i = from + (hex ? 1 : 0); i < to; ++i) {
        const std::uint8_t c = part.U8(i);
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && (c | 0x20) >= 'a' && (c | 0x20) <= 'f')
            digit = (c | 0x20) - 'a' + 10;
        else
            return 0;
        code = code * (hex ? 16 : 10) + digit;
        if (code > 0x10FFFF)
            return 0;
    }
    return (code >= 0xD800 && code <= 0xDFFF) ? 0 : code;
}

// Writes the entity at `offset` (its "&"); returns the bytes it takes.
std::uint64_t CopyEntity(const InputSpan& part, std::uint64_t offset, XmlTextSink& sink)
{
    constexpr std::uint64_t kLongestName = 10;  // "#x10FFFF" and the named ones fit
    std::uint64_t semicolon = offset + 1;
    while (semicolon < part.Size() && semicolon - offset <= kLongestName + 1 && part.U8(semicolon) != ';')
        ++semicolon;
    if (semicolon >= part.Size() || part.U8(semicolon) != ';') {
        sink.Put(u'&');  // no entity, a bare ampersand
        return 1;
    }
    const std::uint64_t nameLength = semicolon - offset - 1;
    if (nameLength > 0 && part.U8(offset + 1) == '#') {
        if (const std::uint32_t code = NumericReference(part, offset + 2, semicolon))
            PutCodePoint(sink, code);
        return nameLength + 2;
    }
    switch (HashBytes(part.At(offset + 1, nameLength), nameLength)) {
    case HashName("amp"): sink.Put(u'&'); break;
    case HashName("lt"): sink.Put(u'<'); break;
    case HashName("gt"): sink.Put(u'>'); break;
    case HashName("apos"): sink.Put(u'\''); break;
    case HashName("quot"): sink.Put(u'"'); break;
    default: break;
    }
    return nameLength + 2;
}

// Writes the character of the UTF-8 sequence at `offset`; returns its length.
std::uint64_t CopyUtf8Char(const InputSpan& part, std::uint64_t offset, XmlTextSink& sink)
{
    const std::uint32_t value = DecodeUtf8Char(part, offset);
    if (value == 0xFFFD && !(part.Contains(offset, 3) && std::memcmp(part.At(offset, 3), "\xEF\xBF\xBD", 3) == 0)) {
        sink.Put(u'\uFFFD');
        return 1;  // a malformed sequence: resynchronise at the next byte
    }
    if (value > 0xFFFF) {
        sink.Put(static_cast<char16_t>(value & 0xFFFF));
        sink.Put(static_cast<char16_t>(value >> 16));
        return 4;
    }
    PutCodePoint(sink, value);
    return value < 0x80 ? 1 : value < 0x800 ? 2 : 3;
}

// The length of the run of white space from `offset` (inside the part).
std::uint64_t SpaceRun(const InputSpan& part, std::uint64_t offset)
{
    const std::uint64_t left = part.Size() - offset;
    const std::uint8_t* bytes = part.At(offset, left);
    std::uint64_t length = 0;
    while (length < left && IsXmlSpace(bytes[length]))
        ++length;
    return length;
}

// The length of the run of ASCII text from `offset` (inside the part): no
// markup and no `stop` byte; when white space collapses, no white space
// but single spaces between words.
std::uint64_t AsciiRun(const InputSpan& part, std::uint64_t offset, std::uint8_t stop, bool collapse)
{
    const std::uint64_t left = part.Size() - offset;
    const std::uint8_t* bytes = part.At(offset, left);
    const auto inRun = [&](std::uint8_t byte) {
        return byte != 0 && byte < 0x80 && byte != '<' && byte != '&' && byte != stop && !(collapse && IsXmlSpace(byte));
    };
    std::uint64_t length = 0;
    while (length < left) {
        if (inRun(bytes[length]))
            ++length;
        else if (collapse && bytes[length] == ' ' && length > 0 && length + 1 < left && inRun(bytes[length + 1]))
            length += 2;
        else
            break;
    }
    return length;
}

// The sink of one copy: counts the units it writes and, when white space
// collapses, holds back the space of a run until text follows it.
class CopySink final : public XmlTextSink {
public:
    CopySink(XmlTextSink& target, XmlSpace space) : m_target(target), m_collapse(space == XmlSpace::kCollapse) {}

    void Put(char16_t unit) override
    {
        PutHeldSpace();
        m_target.Put(unit);
        ++m_count;
    }
    void PutAscii(const std::uint8_t* bytes, std::uint64_t count) override
    {
        PutHeldSpace();
        m_target.PutAscii(bytes, count);
        m_count += count;
    }
    bool Full() const override { return m_target.Full(); }

    // White space between words: one space once text follows, none before
    // the first text.
    void HoldSpace() { m_held = m_count > 0; }
    // The gap between two paragraphs copied as one.
    void PutGap()
    {
        if (m_collapse)
            HoldSpace();
        else
            Put(u' ');
    }
    std::uint64_t Count() const { return m_count; }

private:
    void PutHeldSpace()
    {
        if (!m_held)
            return;
        m_held = false;
        m_target.Put(u' ');
        ++m_count;
    }

    XmlTextSink& m_target;
    bool m_collapse;
    bool m_held = false;
    std::uint64_t m_count = 0;
};

}  // namespace

std::uint32_t HashXmlName(const InputSpan& part, std::uint64_t offset, std::uint64_t& consumed)
{
    std::uint64_t at = offset;
    while (at < part.Size() && IsXmlSpace(part.U8(at)))
        ++at;
    const std::uint64_t start = at;
    while (at < part.Size() && IsTokenByte(part.U8(at)))
        ++at;
    consumed = at - offset;
    return HashBytes(part.At(start, at - start), at - start);
}

bool FindXmlAttribute(const InputSpan& part, std::uint64_t tagStart, std::uint32_t nameHash, std::uint64_t& value)
{
    const std::uint64_t tagEnd = FindByte(part, tagStart, '>');
    for (std::uint64_t at = tagStart; at < tagEnd;) {
        if (IsXmlSpace(part.U8(at))) {
            ++at;
            continue;
        }
        std::uint64_t length;
        if (HashXmlName(part, at, length) == nameHash && length > 0) {
            const std::uint64_t quote = FindByte(part, at + length, '"');
            if (quote >= tagEnd)
                return false;
            value = quote + 1;
            return true;
        }
        at += length + 1;
    }
    return false;
}

std::int64_t ParseXmlInteger(const InputSpan& part, std::uint64_t offset)
{
    constexpr std::int64_t kLargest = 0x7FFFFFFF;
    bool negative = false;
    std::uint64_t at = offset;
    for (;; ++at) {
        const std::uint8_t c = ByteAt(part, at);
        if (c >= '0' && c <= '9')
            break;
        if (c == 0 || c == '"' || c == '>')
            return 0;
        negative |= c == '-';
    }
    std::int64_t number = 0;
    for (std::uint8_t c; (c = ByteAt(part, at)) >= '0' && c <= '9'; ++at)
        number = number >= kLargest ? kLargest : number * 10 + (c - '0');
    number = number > kLargest ? kLargest : number;
    return negative ? -number : number;
}

std::uint64_t CopyXmlText(const InputSpan& part, std::uint64_t offset, XmlTextSink& sink, std::uint8_t stop,
                          std::uint64_t& end, XmlSpace space)
{
    CopySink out(sink, space);
    const bool inlineMode = stop == '<';
    const bool collapse = space == XmlSpace::kCollapse;
    // Paragraphs inside the paragraph (of a note, a comment, a text box)
    // give their text in its place, and the paragraph goes on after them.
    std::uint64_t nested = 0;
    std::uint64_t at = offset;
    for (;;) {
        const std::uint8_t c = ByteAt(part, at);
        if (c == 0 || (!inlineMode && c == stop) || out.Full())
            break;
        if (collapse && IsXmlSpace(c)) {
            out.HoldSpace();
            at += SpaceRun(part, at);
            continue;
        }
        if (c < 0x80 && c != '<' && c != '&') {
            const std::uint64_t run = AsciiRun(part, at, stop, collapse);
            out.PutAscii(part.At(at, run), run);
            at += run;
            continue;
        }
        if (c == '&') {
            at += CopyEntity(part, at, out);
            continue;
        }
        if (c != '<') {
            at += CopyUtf8Char(part, at, out);
            continue;
        }
        std::uint64_t length;
        const std::uint32_t token = HashXmlName(part, at + 1, length);
        const bool paragraphEnd = token == HashName("/text:p") || token == HashName("/text:h");
        if (inlineMode && (token == HashName("text:p") || token == HashName("text:h") || (paragraphEnd && nested > 0))) {
            const std::uint64_t close = FindByte(part, at + 1 + length, '>');
            const bool selfClosing = close < part.Size() && close > at && part.U8(close - 1) == '/';
            if (!selfClosing)
                nested = paragraphEnd ? nested - 1 : nested + 1;
            out.PutGap();
            at = close < part.Size() ? close + 1 : close;
            continue;
        }
        if (paragraphEnd || token == HashName("/w:t") ||
            token == HashName("/a:t") || token == HashName("/t") || token == HashName("/v"))
            break;
        if (token == HashName("text:s/")) {
            out.Put(u' ');
        } else if (token == HashName("text:s")) {
            std::uint64_t count = 1, value;
            if (FindXmlAttribute(part, at + 1, HashName("text:c"), value)) {
                const std::int64_t parsed = ParseXmlInteger(part, value);
                count = parsed > 0 ? static_cast<std::uint64_t>(parsed) : 0;
            }
            for (std::uint64_t i = 0; i < count && !out.Full(); ++i)
                out.Put(u' ');
        } else if (token == HashName("text:line-break/") || token == HashName("br/")) {
            out.Put(u'\r');
            out.Put(u'\n');
        } else if (token == HashName("text:tab/")) {
            out.Put(u'\t');
        }
        at = FindByte(part, at + 1 + length, '>');
        if (at < part.Size())
            ++at;
    }
    end = at;
    return out.Count();
}

bool FindXmlText(const InputSpan& part, std::uint64_t offset, const char* text, std::uint64_t& found)
{
    const std::uint64_t length = std::strlen(text);
    if (offset >= part.Size() || part.Size() - offset < length)
        return false;
    if (length == 0) {
        found = offset;
        return true;
    }
    // The first byte, then the rest: each step reads only up to its hit (a
    // search handed the whole rest of a large part at every tag is checked
    // over that whole rest in the sanitized builds).
    for (std::uint64_t at = FindByte(part, offset, static_cast<std::uint8_t>(text[0]));
         part.Size() - at >= length; at = FindByte(part, at + 1, static_cast<std::uint8_t>(text[0]))) {
        if (std::memcmp(part.At(at, length), text, length) == 0) {
            found = at;
            return true;
        }
    }
    return false;
}

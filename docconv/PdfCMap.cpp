/*
 * Turns the text of PDF character maps into code ranges and looks up the characters of a code in
 * them. LoadToUnicode decodes a stream and passes it to ParseCMap, which draws tokens from
 * CMapTokens, gathers ranges in file order, indexes them and appends the map to the document.
 * FindCMap then searches one map and after it the chain of its parents. A parent is found by name
 * among the maps already appended, so it has to be parsed before the map that uses it.
 */
#include "docconv/PdfCMap.h"

#include <algorithm>

#include "docconv/NameHash.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfStreamFilters.h"

namespace {

constexpr std::uint32_t kHashCMapName = HashName("CMapName");
// The map asked for counts too, so a lookup visits at most eight maps.
constexpr int kMaxParents = 8;

enum class TokenKind { End, Hex, Number, Name, Word, ArrayOpen, ArrayClose, Other };

// `begin` is the token's first byte. `end` is one past its last, except for a hex string, where it
// is the position of the closing bracket. `hash` is set for names (without the slash), numbers and
// words, and is 0 otherwise.
struct Token {
    TokenKind kind = TokenKind::End;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint32_t hash = 0;
};

bool IsDelimiter(std::uint8_t byte)
{
    return IsPdfSpace(byte) || byte == '/' || byte == '<' || byte == '>' || byte == '[' || byte == ']' ||
           byte == '(' || byte == ')' || byte == '%';
}

class CMapTokens {
public:
    explicit CMapTokens(const InputSpan& text) : m_text(text) {}

    std::uint64_t Position() const { return m_pos; }
    void Seek(std::uint64_t pos) { m_pos = pos; }

    Token Next()
    {
        const std::uint64_t size = m_text.Size();
        for (;;) {
            m_pos = SkipPdfSpace(m_text, m_pos, size);
            if (m_pos < size && m_text.U8(m_pos) == '%') {
                while (m_pos < size && m_text.U8(m_pos) != '\n' && m_text.U8(m_pos) != '\r')
                    ++m_pos;
                continue;
            }
            break;
        }
        Token token;
        token.begin = m_pos;
        if (m_pos >= size)
            return token;
        const std::uint8_t byte = m_text.U8(m_pos);
        if (byte == '<') {
            // A dictionary opening is read this way too: everything up to its first closing
            // bracket becomes one hex token, which ParseCMap passes over outside its sections. An
            // unclosed string runs to the end of the text.
            const std::uint64_t close = FindPdfBytes(m_text, m_pos, size, ">");
            token.kind = TokenKind::Hex;
            token.end = close == kPdfNotFound ? size : close;
            m_pos = std::min(size, token.end + 1);
            return token;
        }
        if (byte == '/') {
            std::uint64_t length = 0;
            token.kind = TokenKind::Name;
            token.hash = HashPdfName(m_text, m_pos + 1, length);
            m_pos += 1 + length;
            token.end = m_pos;
            return token;
        }
        if (byte == '[' || byte == ']') {
            token.kind = byte == '[' ? TokenKind::ArrayOpen : TokenKind::ArrayClose;
            token.end = ++m_pos;
            return token;
        }
        if (byte == '(') {
            token.kind = TokenKind::Other;
            m_pos = token.end = SkipPdfLiteralString(m_text, m_pos, size);
            return token;
        }
        std::uint64_t at = m_pos;
        while (at < size && !IsDelimiter(m_text.U8(at)))
            ++at;
        // A stray closing bracket or parenthesis stops the loop above at once; taking it as a
        // one-byte word keeps the reader moving.
        if (at == m_pos)
            ++at;
        // The first byte alone decides, so 12ab is a number.
        token.kind = IsPdfDigit(byte) ? TokenKind::Number : TokenKind::Word;
        token.hash = HashBytes(m_text.At(m_pos, at - m_pos), at - m_pos);
        token.end = m_pos = at;
        return token;
    }

private:
    InputSpan m_text;
    std::uint64_t m_pos = 0;
};

// The bytes of a hex string token.
std::string HexBytes(const InputSpan& text, const Token& token)
{
    std::string bytes;
    std::uint64_t at = token.begin + 1;
    while (at < token.end) {
        // White space may stand between the digit pairs: 00 41 and 0041 give the same two bytes.
        if (IsPdfSpace(text.U8(at))) {
            ++at;
            continue;
        }
        const PdfNumber pair = ParseHexBytes(text, at, token.end, 1);
        if (pair.consumed == 0)
            break;
        bytes.push_back(static_cast<char>(pair.value));
        at += pair.consumed;
    }
    return bytes;
}

std::uint32_t CodeOf(const std::string& bytes)
{
    // Big-endian, from the first four bytes at most. The length is lost, so 41 and 0041 both give
    // 0x41.
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < bytes.size() && i < 4; ++i)
        code = code << 8 | static_cast<std::uint8_t>(bytes[i]);
    return code;
}

// A destination: UTF-16BE units, or a single byte; a decimal number is one
// unit.
std::u16string Destination(const InputSpan& text, const Token& token)
{
    std::u16string units;
    if (token.kind == TokenKind::Number) {
        units.push_back(static_cast<char16_t>(ParsePdfInteger(text, token.begin, token.end).value));
        return units;
    }
    const std::string bytes = HexBytes(text, token);
    if (bytes.size() == 1)
        units.push_back(static_cast<std::uint8_t>(bytes[0]));
    // Units are copied as they stand, so D83DDE00 becomes the two halves of a surrogate pair. An
    // odd last byte is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) << 8 |
                                              static_cast<std::uint8_t>(bytes[i + 1])));
    return units;
}

// Keywords are compared by hash, which needs HashName and the tokenizer's HashBytes to agree on
// the same text.
constexpr std::uint32_t kWord(const char* word)
{
    return HashName(word);
}

}  // namespace

int ParseCMap(PdfDocument& doc, const InputSpan& text, int& mapIndex)
{
    PdfCMap map;
    int sourceBytes = 0;
    CMapTokens tokens(text);
    const std::uint64_t begin = FindPdfBytes(text, 0, text.Size(), "begincmap");
    tokens.Seek(begin == kPdfNotFound ? 0 : begin);
    std::uint32_t lastName = 0, previousName = 0;
    for (Token token = tokens.Next(); token.kind != TokenKind::End; token = tokens.Next()) {
        if (token.kind == TokenKind::Name) {
            // The map's name is the name directly after /CMapName. Other tokens clear
            // previousName, so "/CMapName currentdict /CMap" does not match; the first name found
            // is kept.
            if (previousName == kHashCMapName && map.nameHash == 0)
                map.nameHash = token.hash;
            previousName = token.hash;
            lastName = token.hash;
            continue;
        }
        previousName = 0;
        if (token.kind != TokenKind::Word)
            continue;
        if (token.hash == kWord("endcmap"))
            break;
        if (token.hash == kWord("begincodespacerange")) {
            const Token low = tokens.Next(), high = tokens.Next();
            // One pair is taken from a section, and the rest of its strings are skipped by the
            // main loop. Once mappings have been read the code space no longer changes.
            if (low.kind == TokenKind::Hex && high.kind == TokenKind::Hex && map.ranges.empty()) {
                map.codeLow = CodeOf(HexBytes(text, low));
                map.codeHigh = CodeOf(HexBytes(text, high));
            }
        } else if (token.hash == kWord("beginbfchar")) {
            // The first token that is not a hex string, normally the closing keyword, ends the
            // section and is used up.
            for (Token source = tokens.Next(); source.kind == TokenKind::Hex; source = tokens.Next()) {
                const Token target = tokens.Next();
                const std::string bytes = HexBytes(text, source);
                if (sourceBytes == 0)
                    sourceBytes = static_cast<int>(bytes.size());
                map.ranges.push_back({CodeOf(bytes), CodeOf(bytes), {Destination(text, target)}});
            }
        } else if (token.hash == kWord("beginbfrange")) {
            for (Token low = tokens.Next(); low.kind == TokenKind::Hex; low = tokens.Next()) {
                const Token high = tokens.Next();
                PdfCMapRange range{CodeOf(HexBytes(text, low)), CodeOf(HexBytes(text, high)), {}};
                Token target = tokens.Next();
                if (target.kind == TokenKind::ArrayOpen) {
                    // An array gives each code of the range its own value, whereas a single target
                    // is counted up from in FindCMap.
                    for (target = tokens.Next(); target.kind == TokenKind::Hex || target.kind == TokenKind::Number;
                         target = tokens.Next())
                        range.values.push_back(Destination(text, target));
                } else {
                    range.values.push_back(Destination(text, target));
                }
                // A range that runs backwards is dropped, so the subtraction in FindCMap cannot
                // wrap.
                if (range.last >= range.first)
                    map.ranges.push_back(std::move(range));
            }
        } else if (token.hash == kWord("usecmap")) {
            // The operand comes before the operator, so lastName holds the parent's name. Of
            // several maps with that name the last one is taken.
            for (std::size_t i = 0; i < doc.cmaps.size(); ++i) {
                if (doc.cmaps[i].nameHash == lastName && lastName != 0)
                    map.parent = static_cast<int>(i);
            }
        }
    }
    // Single codes get a direct lookup, where emplace keeps the earliest of duplicates. Longer
    // ranges are listed by rising index, the order FindCMap counts on.
    for (std::uint32_t i = 0; i < map.ranges.size(); ++i) {
        if (map.ranges[i].first == map.ranges[i].last)
            map.singleCodes.emplace(map.ranges[i].first, i);
        else
            map.spans.push_back(i);
    }
    doc.cmaps.push_back(std::move(map));
    mapIndex = static_cast<int>(doc.cmaps.size() - 1);
    return sourceBytes;
}

int LoadToUnicode(PdfDocument& doc, std::uint32_t object, int& mapIndex)
{
    mapIndex = -1;
    const PdfStream stream = LocatePdfStream(doc, object);
    // Filtered data may grow to 32 times its stored size: 1000 bytes get room for 32000.
    const std::uint64_t capacity = stream.filters.count ? 32 * stream.length : stream.length;
    const InputSpan data = DecodePdfStream(doc, stream, object, true, capacity);
    if (data.Size() == 0)
        return 0;
    return ParseCMap(doc, data, mapIndex);
}

bool FindCMap(const PdfDocument& doc, int mapIndex, std::uint32_t code, std::u16string& value)
{
    for (int depth = 0; mapIndex >= 0 && mapIndex < static_cast<int>(doc.cmaps.size()) && depth < kMaxParents;
         ++depth) {
        const PdfCMap& map = doc.cmaps[static_cast<std::size_t>(mapIndex)];
        // A map whose code space ends below 256 sees only the low byte, so 0x141 is looked up as
        // 0x41. The full code is kept for the parents.
        const std::uint32_t key = map.codeHigh < 256 ? code % 256 : code;
        std::uint32_t found = static_cast<std::uint32_t>(map.ranges.size());
        if (const auto single = map.singleCodes.find(key); single != map.singleCodes.end())
            found = single->second;
        // The earliest range in the file wins. With a single code at index 5 and spans at 2 and 7,
        // span 2 is tested and span 7 is not. Without a single match `found` is the range count,
        // and all spans stay candidates.
        for (const std::uint32_t span : map.spans) {
            if (span >= found)
                break;
            if (key >= map.ranges[span].first && key <= map.ranges[span].last) {
                found = span;
                break;
            }
        }
        // A range from an empty array has no values and leaves the code to the parent map.
        if (found < map.ranges.size() && !map.ranges[found].values.empty()) {
            const PdfCMapRange& range = map.ranges[found];
            const std::uint32_t offset = key - range.first;
            if (range.values.size() > 1) {
                // A code past the end of the array counts as found, with no characters, and no
                // parent is asked.
                value = offset < range.values.size() ? range.values[offset] : std::u16string();
                return true;
            }
            value = range.values[0];
            // For codes 0x10 to 0x12 with target 0x41, code 0x12 has offset 2 and gives 0x43. Only
            // the last unit moves, with no carry into the one before it.
            if (!value.empty())
                value.back() = static_cast<char16_t>(value.back() + offset);
            return true;
        }
        mapIndex = map.parent;
    }
    return false;
}

std::u16string LookupCMap(const PdfDocument& doc, int mapIndex, std::uint32_t code)
{
    std::u16string value;
    // Only a code that was not found falls back to itself, cut to 16 bits; one mapped to nothing
    // stays empty.
    if (!FindCMap(doc, mapIndex, code, value))
        value.assign(1, static_cast<char16_t>(code));
    return value;
}

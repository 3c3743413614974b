/*
 * Converts character codes of a font into UTF-16 text and widths, and glyph names into characters.
 * EmitGlyph is the step that writes: it asks Characters for the code's meaning, spells out
 * ligatures, drops zero units and advances the position. Characters tries the font's sources in a
 * fixed order, from its own character map down to the ANSI code page. GlyphNameValue works apart
 * from that path, trying the listed names first and then the patterns a name can follow.
 */
#include "docconv/PdfGlyphs.h"

#include <algorithm>
#include <vector>

#include "docconv/AnsiCodePage.h"
#include "docconv/NameHash.h"
#include "docconv/PdfCjkTables.h"
#include "docconv/PdfCMap.h"
#include "docconv/PdfFontTables.h"

namespace {

// Mac OS Roman, codes 0x80 to 0xFF.
constexpr char16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5,
    0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, 0x00F2, 0x00F4,
    0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6,
    0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265,
    0x00A5, 0x00B5, 0x2202, 0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF,
    0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5,
    0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, 0x00FF, 0x0178, 0x2044,
    0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9,
    0x0131, 0x02C6, 0x02DC, 0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// The one-byte maps of the Times family and of Symbol; other codes stand
// for themselves.
char16_t StandardMapValue(int map, std::uint32_t code)
{
    // Only the low byte counts, so 0x1D3 is treated as 0xD3.
    code &= 0xFF;
    if (map == kPdfMapSymbol)
        return code == 0xD3 ? 0x00A9 : static_cast<char16_t>(code);
    switch (code) {
    case 0x91: return 0x2018;
    case 0x92: return 0x2019;
    case 0x93: return 0x201C;
    case 0x94: return 0x201D;
    case 0x95: return 0x2022;
    case 0x96: return 0x2013;
    case 0x97: return 0x2015;
    case 0x99: return 0x2122;
    case 0xB1: return 0x2013;
    case 0xD0: return 0x2014;
    default: break;
    }
    // A run of 20 codes maps onto consecutive characters: 0xBC gives U+2026 and 0xCF gives U+2039.
    if (code >= 0xBC && code < 0xD0)
        return static_cast<char16_t>(0x2026 + (code - 0xBC));
    return static_cast<char16_t>(code);
}

// Picks the first source that can answer, so the order of the tests is the priority between them.
// The result may hold several units, or a zero unit that EmitGlyph later drops.
std::u16string Characters(const PdfDocument& doc, const PdfFont* font, std::uint32_t code)
{
    if (!font)
        return std::u16string(1, AnsiToUnicode(static_cast<std::uint8_t>(code)));
    // The font's own map says what its codes mean; the encoding only
    // guesses.
    std::u16string mapped;
    // An empty result or a lone zero unit counts as no answer, which lets the encoding below have
    // its say.
    if (font->charMap >= 0 && FindCMap(doc, font->charMap, code, mapped) && !mapped.empty() &&
        mapped != std::u16string(1, u'\0'))
        return mapped;
    if (font->standardMap == kPdfMapUnicode)
        return std::u16string(1, static_cast<char16_t>(code));
    if (font->encoding >= 0) {
        const PdfEncodingTable& table = doc.encodings[static_cast<std::size_t>(font->encoding)];
        char16_t value = 0;
        // The index is checked against both the table's last used code and 256. Code 0 is read as
        // a space, whatever the table holds there.
        if (code <= table.lastCode && code < 256)
            value = code == 0 ? u' ' : table.values[code];
        if (value != 0)
            return std::u16string(1, value);
        // A zero entry means the encoding does not define the code. Without a character map to
        // consult, the code stands for itself.
        if (font->charMap < 0)
            return std::u16string(1, static_cast<char16_t>(code));
        mapped = LookupCMap(doc, font->charMap, code);
        // When the map yields only a zero unit, the raw table entry replaces it. This can matter
        // for codes above lastCode, which the first look at the table passed over.
        if (mapped == std::u16string(1, u'\0') && code < 256)
            mapped[0] = table.values[code];
        return mapped;
    }
    if (font->kind == kPdfEncodingMacRoman || font->kind == kPdfEncodingMacExpert) {
        // The table starts at 0x80, so code 0xCA reads entry 74, the no-break space. Lower codes
        // are the same as in ASCII.
        if (code >= 0x80 && code <= 0xFF)
            return std::u16string(1, kMacRomanHigh[code - 0x80]);
        return std::u16string(1, static_cast<char16_t>(code));
    }
    if (font->charMap >= 0)
        return LookupCMap(doc, font->charMap, code);
    if (font->standardMap == kPdfMapGbk || font->standardMap == kPdfMapBig5) {
        const std::uint16_t* table = font->standardMap == kPdfMapGbk ? kPdfGbkTable : kPdfBig5Table;
        const char16_t value =
            code >= kPdfCjkFirstCode && code <= kPdfCjkLastCode ? table[code - kPdfCjkFirstCode] : 0;
        // A zero table entry, or a code outside the table's range, falls back to the code itself
        // rather than losing the character.
        return std::u16string(1, value ? value : static_cast<char16_t>(code));
    }
    if (font->standardMap != kPdfMapNone)
        return std::u16string(1, StandardMapValue(font->standardMap, code));
    return std::u16string(1, AnsiToUnicode(static_cast<std::uint8_t>(code)));
}

const char16_t* Ligature(char16_t unit)
{
    // The control codes 0x0B to 0x0D are the places where TeX's classic text fonts keep these
    // ligatures. A unit of 0x0D therefore comes out as "fl" and not as a line break.
    switch (unit) {
    case 0xFB00: case 0x000B: return u"ff";
    case 0xFB01: case 0x000C: return u"fi";
    case 0xFB02: case 0x000D: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    default: return nullptr;
    }
}

}  // namespace

char16_t LookupGlyphName(std::uint32_t hash)
{
    // The table is copied and sorted by hash on the first call, so its source order is free.
    // Initialisation of a function-local static happens once, even with several threads.
    static const std::vector<PdfGlyphName> sorted = [] {
        std::vector<PdfGlyphName> names(kPdfGlyphNames, kPdfGlyphNames + kPdfGlyphNameCount);
        std::sort(names.begin(), names.end(), [](const PdfGlyphName& a, const PdfGlyphName& b) { return a.hash < b.hash; });
        return names;
    }();
    // lower_bound gives the first entry not below the hash, which may belong to another name;
    // hence the equality test before its value is used.
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), hash,
                                        [](const PdfGlyphName& name, std::uint32_t h) { return name.hash < h; });
    return found != sorted.end() && found->hash == hash ? static_cast<char16_t>(found->value) : 0;
}

char16_t GlyphNameValue(const InputSpan& text, std::uint64_t offset, std::uint64_t& length)
{
    // HashPdfName also sets `length`, which the code below needs to cut out the name.
    if (const char16_t listed = LookupGlyphName(HashPdfName(text, offset, length)))
        return listed;
    std::string name(reinterpret_cast<const char*>(text.At(offset, length)), length);
    // Cuts the variant suffix at the first dot: "a.sc" becomes "a", while ".notdef" becomes empty
    // and gives 0.
    name = name.substr(0, name.find('.'));
    if (name.empty())
        return 0;
    // Finds an entry only because HashBytes over the bare bytes agrees with the hash used for the
    // listed names.
    if (const char16_t base = LookupGlyphName(HashBytes(reinterpret_cast<const std::uint8_t*>(name.data()), name.size())))
        return base;
    static const struct {
        const char* name;
        char16_t value;
    } kLigatures[] = {{"ff", 0xFB00},   {"fi", 0xFB01},    {"fl", 0xFB02},    {"ffi", 0xFB03},
                      {"ffl", 0xFB04},  {"f_f", 0xFB00},   {"f_i", 0xFB01},   {"f_l", 0xFB02},
                      {"f_f_i", 0xFB03}, {"f_f_l", 0xFB04}};
    for (const auto& ligature : kLigatures) {
        if (name == ligature.name)
            return ligature.value;
    }
    std::size_t digits = 0;
    // "uni" must be followed by exactly four digits, a lone "u" by four to six. `digits` is the
    // offset of the first one, and 0 means neither pattern fits.
    if (name.size() == 7 && name.compare(0, 3, "uni") == 0)
        digits = 3;
    else if (name.size() >= 5 && name.size() <= 7 && name[0] == 'u')
        digits = 1;
    // Only upper-case hex passes. Together with the length tests this leaves stoul four to six
    // valid digits, so it cannot throw.
    if (digits == 0 || name.find_first_not_of("0123456789ABCDEF", digits) != std::string::npos)
        return 0;
    // The result must fit one UTF-16 unit: "uni0041" gives U+0041, whereas "u1F600" is above
    // 0xFFFF and gives 0, as do surrogates.
    const unsigned long value = std::stoul(name.substr(digits), nullptr, 16);
    return value <= 0xFFFF && (value < 0xD800 || value > 0xDFFF) ? static_cast<char16_t>(value) : 0;
}

std::uint32_t PdfGlyphWidth(const PdfFont& font, std::uint32_t code)
{
    // The size test is needed besides lastChar, since the array may be shorter than the declared
    // range. With firstChar 32, code 65 reads widths[33].
    if (font.widths.empty() || code < font.firstChar || code > font.lastChar ||
        code - font.firstChar >= font.widths.size())
        return 0;
    return font.widths[code - font.firstChar];
}

std::size_t EmitGlyph(const PdfDocument& doc, int fontIndex, std::uint32_t code, std::int64_t wordSpacing,
                      std::u16string& out, std::int64_t& advance)
{
    // An index outside doc.fonts is treated like -1: the code is read as ANSI and the width is
    // 600.
    const PdfFont* font =
        fontIndex >= 0 && fontIndex < static_cast<int>(doc.fonts.size()) ? &doc.fonts[static_cast<std::size_t>(fontIndex)]
                                                                         : nullptr;
    const std::size_t before = out.size();
    bool spacing = false;
    for (const char16_t unit : Characters(doc, font, code)) {
        if (unit == 0)
            continue;
        // Ligatures skip the spacing test below, as their letters are never blanks.
        if (const char16_t* letters = Ligature(unit)) {
            out += letters;
            continue;
        }
        out.push_back(unit);
        // Word spacing depends on the decoded character, not on code 32. It is added once per
        // code, however many blanks that code yields.
        spacing = spacing || unit == u' ' || unit == u'\t';
    }
    std::int64_t width = 600;
    if (font) {
        // A listed width of 0 and a code outside the list both fall back to the default width, and
        // a default of 0 falls back to 600.
        width = font->widths.empty() ? font->defaultWidth : PdfGlyphWidth(*font, code);
        if (!font->widths.empty() && width == 0)
            width = font->defaultWidth;
        if (width == 0)
            width = 600;
    }
    // The advance is added even when no unit was written, so unmapped glyphs still move the
    // position.
    advance += width + (spacing ? wordSpacing : 0);
    return out.size() - before;
}

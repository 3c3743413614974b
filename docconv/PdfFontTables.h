#pragma once

#include <cstddef>
#include <cstdint>

// Generated tables of the PDF font reader (tools/make-pdf-font-tables.py).

// A glyph name of the Adobe Glyph List, by its name hash, and its character.
struct PdfGlyphName {
    std::uint32_t hash;
    std::uint16_t value;
};
extern const PdfGlyphName kPdfGlyphNames[];
extern const std::size_t kPdfGlyphNameCount;

// Built-in maps: those of the standard fonts' one-byte codes, and the
// two-byte GBK and Big5 maps (docconv/PdfCjkTables.h).
enum PdfStandardMap : int { kPdfMapNone = 0, kPdfMapTimes = 1, kPdfMapSymbol = 2, kPdfMapGbk = 3, kPdfMapBig5 = 4,
                             // two-byte codes that are UTF-16 units themselves
                             kPdfMapUnicode = 5 };

// One of the standard fonts: widths in thousandths for codes 32 to
// `lastChar`.
struct PdfStandardFont {
    std::uint32_t nameHash;
    std::uint32_t lastChar;
    const std::uint16_t* widths;
    int map;
};
extern const PdfStandardFont kPdfStandardFonts[];
extern const std::size_t kPdfStandardFontCount;

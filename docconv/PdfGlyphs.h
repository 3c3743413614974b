#pragma once

#include <cstdint>
#include <string>

#include "docconv/PdfDocument.h"

// The character of a glyph name by its hash; 0 when the name is unknown.
char16_t LookupGlyphName(std::uint32_t hash);

// The character of the glyph name at `offset` of `text` (after its slash):
// a listed name, a name with a variant suffix (".sc", ".alt"), a "uniXXXX"
// or "uXXXX" name, or a ligature of f ("f_i", "f_f_l"). `length` receives
// the name's length. 0 when the name means nothing known.
char16_t GlyphNameValue(const InputSpan& text, std::uint64_t offset, std::uint64_t& length);

// Writes the characters of `code` in font `fontIndex` (-1: no font) to
// `out` (ligatures spelt out) and adds the glyph's width in thousandths of
// text space, with `wordSpacing` after a space or tab, to `advance`.
// Returns the number of UTF-16 units written.
std::size_t EmitGlyph(const PdfDocument& doc, int fontIndex, std::uint32_t code, std::int64_t wordSpacing,
                      std::u16string& out, std::int64_t& advance);

// The width of `code` in the font, 0 when its widths do not cover it.
std::uint32_t PdfGlyphWidth(const PdfFont& font, std::uint32_t code);

#pragma once

#include <cstdint>
#include <string>

#include "docconv/PdfDocument.h"

// Parses a character map (codespace, bfchar, bfrange, usecmap) and appends
// it to the document's maps; `mapIndex` receives its index. Returns the
// byte length of the first bfchar source code, 0 when there is none.
int ParseCMap(PdfDocument& doc, const InputSpan& text, int& mapIndex);

// Decodes the ToUnicode stream `object` and parses it; `mapIndex` is -1
// when the stream gives no data. Returns as ParseCMap.
int LoadToUnicode(PdfDocument& doc, std::uint32_t object, int& mapIndex);

// The characters of `code` in map `mapIndex` (its parents tried after it)
// into `value`; false when no range holds the code.
bool FindCMap(const PdfDocument& doc, int mapIndex, std::uint32_t code, std::u16string& value);

// The characters of `code` in map `mapIndex` (its parents tried after it);
// the code itself as one unit when no range holds it.
std::u16string LookupCMap(const PdfDocument& doc, int mapIndex, std::uint32_t code);

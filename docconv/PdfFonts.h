#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// Loads every /Font and /XObject dictionary of the resource dictionary
// whose value starts at `pos` of `text` (a reference or an inline
// dictionary).
void LoadResources(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// LoadFont for every entry of the font dictionary whose value starts at
// `pos` (inline, or a reference followed).
void LoadFontDictionary(PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// Creates or refreshes the font named `nameHash` from the font dictionary
// whose value starts at `pos`.
void LoadFont(PdfDocument& doc, std::uint32_t nameHash, const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// Default width and the embedded Type 1 program's encoding.
void LoadFontDescriptor(PdfDocument& doc, std::uint32_t object, int fontIndex);

// The encoding of an embedded Type 1 program: "dup <code> /<name>" pairs
// within its clear-text part. Codes above 255 are dropped.
void LoadFontFileEncoding(PdfDocument& doc, std::uint32_t object, int fontIndex);

// The encoding dictionary at [begin, end) of `text` (object `object`, 0 when
// inline; cached by object): /BaseEncoding and /Differences. Returns its
// index in the document's encodings.
int LoadEncodingDifferences(PdfDocument& doc, std::uint32_t object, const InputSpan& text, std::uint64_t begin,
                            std::uint64_t end, int fontIndex);

// The encoding kind a name gives, or -1 when it names none.
int PdfEncodingKindOfName(std::uint32_t hash);

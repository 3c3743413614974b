#pragma once

#include <cstdint>

#include "docconv/ConversionContext.h"
#include "docconv/TextOutput.h"
#include "docconv/WordDocument.h"

// Reading place in one story.
struct WordStoryState {
    std::uint32_t cp = 0;
    std::uint32_t cpEnd = 0;
    std::size_t piece = 0;
    std::uint64_t fc = 0;  // stream position of the character read last
};

// Fills the reading state of each story that has text and lists the present
// stories in `present` (the rest of the eight places -1).
void PrepareStoryStates(const WordDocument& word, WordStoryState (&states)[kStoryCount], int (&present)[kStoryCount]);

// The next character of a story (8-bit characters through the ANSI code
// page, 16-bit ones their code unit); -1 at the story's end.
std::int32_t NextWordChar(const WordDocument& word, WordStoryState& state);

// Writes the document's text: the first section's headers, the main text
// with field results, table rows, list labels and note markers, then the
// footers. Sets `outputText`.
void ConvertWordText(ConversionContext& context, WordDocument& word);

// Reads a compound file's Word document: 0 when its text was written,
// non-zero when the document is too old or encrypted.
int ConvertWordBinary(ConversionContext& context);

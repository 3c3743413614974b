#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "docconv/ConversionContext.h"

// The tables of a Word 97-2003 binary document from which its text is
// written. Positions named "fc" are byte offsets in the WordDocument stream,
// "cp" character positions of the document text.

// Character flags of a run.
constexpr std::uint32_t kWordCharHidden = 0x80;   // hidden or deleted: not written
constexpr std::uint32_t kWordCharSymbol = 0x400;  // symbol run, its character in the high 16 bits

// The stories of a document, in the order of their lengths in the FIB.
enum WordStory { kStoryMain = 0, kStoryFootnotes = 1, kStoryHeaders = 2, kStoryCount = 8 };

struct WordPiece {
    std::uint32_t cpStart = 0;
    std::uint32_t cpEnd = 0;
    std::uint64_t fc = 0;
    bool wide = false;  // 16-bit characters, else 8-bit
    std::uint16_t prm = 0;
    std::uint32_t flags = 0;  // character flags set by the piece's own properties
};

struct WordParagraph {
    std::uint16_t style = 0;
    std::uint16_t listOverride = 0;  // 1-based; 0: not in a list
    std::uint8_t level = 0;
    bool inTable = false;
    bool rowEnd = false;
};

struct WordCharRun {
    std::uint64_t fcStart = 0;
    std::uint64_t fcEnd = 0;
    std::uint32_t flags = 0;
    std::uint32_t dataOffset = 0;  // Data-stream place of the run's object (form-field data)
};

struct WordParaRun {
    std::uint64_t fcStart = 0;
    std::uint64_t fcEnd = 0;
    WordParagraph paragraph;
};

struct WordStyle {
    WordParagraph paragraph;
    std::uint32_t charFlags = 0;
};

// One level of a list override: where its LVL lies in the table stream
// (size 0: the level is missing) and its running counter.
struct WordListLevel {
    InputSpan lvl;
    std::uint32_t counter = 0;
    bool used = false;  // the level has produced a number
};

struct WordHeaderStory {
    std::uint32_t start = 0;  // cp within the header story
    std::uint32_t length = 0;
};

struct WordDocument {
    InputSpan stream;  // the WordDocument stream
    InputSpan table;   // 0Table or 1Table
    InputSpan data;    // the Data stream, when present
    InputSpan dop;
    std::uint32_t storyStart[kStoryCount + 1] = {};
    std::vector<WordPiece> pieces;
    std::vector<InputSpan> pieceSprmLists;
    std::vector<WordStyle> styles;
    std::vector<WordCharRun> charRuns;  // in stream order
    std::vector<WordParaRun> paraRuns;  // in stream order
    std::vector<std::uint64_t> footnoteRefs;
    std::vector<std::uint64_t> endnoteRefs;
    std::vector<std::array<WordListLevel, 9>> listLevels;  // per list override
    // First-page header, even header, odd header, then the same footers.
    WordHeaderStory headerFooterStories[6];
};

// The run of `runs` (in stream order) that holds stream position `fc`;
// null when none does.
template <typename Run>
const Run* RunHolding(const std::vector<Run>& runs, std::uint64_t fc)
{
    auto it = std::upper_bound(runs.begin(), runs.end(), fc,
                               [](std::uint64_t f, const Run& run) { return f < run.fcStart; });
    if (it == runs.begin() || fc >= (it - 1)->fcEnd)
        return nullptr;
    return &*(it - 1);
}

// Reads the document's tables. False when the document is not one this
// reader takes: older than Word 97 (unsupported), or encrypted, which also
// sets kFlagEncrypted in the context. Damaged structures raise a
// ConversionFault, except inside one paragraph's properties, where the fault
// ends only that list, and in the bin tables of character and paragraph
// runs, which are then read as absent.
bool WordSetup(ConversionContext& context, WordDocument& word);

// Applies the character properties `sprms` to `run`; properties that toggle
// against the style take the flags of style `style`.
void ApplyCharacterSprms(const WordDocument& word, std::uint16_t style, const InputSpan& sprms, WordCharRun& run);

// A paragraph's style, list and table properties from `sprms`.
void ApplyParagraphSprms(const WordDocument& word, const InputSpan& sprms, WordParagraph& paragraph);

// The stream position of character `cp`; -1 when no piece holds it.
std::int64_t StreamPositionOfCp(std::uint32_t cp, const WordDocument& word);

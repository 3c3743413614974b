#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Two runs, or two pieces of a run, on a line are two words when the gap
// between them is at least this many thousandths of the font size.
constexpr std::int64_t kPdfWordGap = 150;

// A piece of a run's text begun where a number of a TJ array moved the pen.
// Positions are along the run's baseline, in thousandths of text space from
// the run's start.
struct TextPiece {
    std::size_t offset = 0;  // its first unit in the run's text
    std::int64_t start = 0;  // the pen before its first glyph
    std::int64_t end = 0;    // the pen after its last glyph
    // Its text ends with a space that stands for the move of the pen after
    // it, not for a glyph.
    bool gapSpace = false;
};

// One positioned piece of text. y grows downwards from the top of the box.
struct TextRun {
    std::int64_t x = 0;
    std::int64_t y = 0;
    std::int64_t height = 0;
    int font = -1;
    std::int64_t wordSpacing = 0;
    std::int64_t scaling = 0;  // Tz, 100 % is 1,000,000
    std::int64_t advance = 0;  // thousandths of text space
    std::uint32_t order = 0;   // the order runs were made in
    std::u16string text;
    // Where the pen was moved by a TJ array: the pieces of the text, in the
    // order drawn (none: one piece). Once a piece was drawn left of the one
    // before (`drawnBack`: right-to-left text laid out glyph by glyph), they
    // are put in their order on the line.
    std::vector<TextPiece> pieces;
    bool drawnBack = false;
    // A form's text, laid out already: a line or more of its own.
    bool ownLine = false;
    // Its baseline does not run left to right across the page as shown
    // (turned text): a line of its own.
    bool sideways = false;
};

// The width on the line of `advance` thousandths of `run`'s text space.
__int128 TextRunWidth(const TextRun& run, std::int64_t advance);

// A run drawn glyph by glyph from right to left: its pieces put in their
// order on the line, with a space where the pen left a word's gap between
// two of them, and the run moved to start at its leftmost piece.
void PutPiecesInLineOrder(TextRun& run);

// Sorts by y, then x, then order made.
void SortTextRuns(std::vector<TextRun>& runs);

// Moves `run`'s text, advance and pieces onto the end of `previous`.
void AppendRunToPrevious(TextRun& previous, TextRun& run);

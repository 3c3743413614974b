#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docconv/PdfDocument.h"

// Fixed-point coordinates: 1.0 is 10,000.
constexpr std::int64_t kPdfFixedOne = 10000;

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
};

// The cm values of one q level.
struct GraphicsStateLevel {
    std::int64_t m[6] = {kPdfFixedOne, 0, 0, kPdfFixedOne, 0, 0};
};

// Interprets `content` and appends its text, runs in reading order with
// line breaks and spaces from their positions and the page mark U+0007, to
// `destination`; content without text leaves it alone. The text of a form
// object named in the content (forms inside forms too) goes first. `rotate` is the
// page's /Rotate; of `box` the upper-right corner is used.
void ExtractPageText(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                     std::u16string& destination);

// Sorts by y, then x, then order made.
void SortTextRuns(std::vector<TextRun>& runs);

// Moves `run`'s text and advance onto the end of `previous`.
void AppendRunToPrevious(TextRun& previous, TextRun& run);

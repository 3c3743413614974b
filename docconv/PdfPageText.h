#pragma once

#include <cstdint>
#include <string>

#include "docconv/PdfDocument.h"
#include "docconv/PdfMatrix.h"
#include "docconv/PdfTextRuns.h"

// Interprets `content` and appends its text, runs in reading order with
// line breaks and spaces from their positions and the page mark U+0007, to
// `destination`; content without text leaves it alone. The text of a form
// object drawn by the content (forms inside forms too) comes where the form
// is drawn, as lines of its own. `rotate` is the page's /Rotate; of `box`
// the upper-right corner is used. `firstLine`, when given, receives the
// point of the content's own space where its first line begins (of
// content read with `rotate` 0).
void ExtractPageText(PdfDocument& doc, const InputSpan& content, std::int64_t rotate, const std::uint16_t box[4],
                     std::u16string& destination, PdfPoint* firstLine = nullptr);

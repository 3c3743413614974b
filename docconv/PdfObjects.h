#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// Where one object's text lies: the document, or the work-area copy of an
// object taken out of an object stream. [begin, end) runs from the header
// ("12 0 obj") to the end of what may belong to it.
struct PdfObjectText {
    InputSpan text;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool Exists() const { return end > begin; }
};

// The object `number`; empty when absent.
PdfObjectText LocateObject(const PdfDocument& doc, std::uint32_t number);

// The place of the object header ("12 0 obj") for a recorded location:
// there when a digit run stands there followed after three characters by
// "obj"; else the first such run in the 20 places from 10 bytes before it;
// else kPdfNotFound.
std::uint64_t FindObjectHeader(const InputSpan& text, std::uint64_t location);

// The length from the object's location to its first "endobj", or to its
// first "stream" keyword followed by an end of line; 0 when absent.
std::uint64_t MeasurePdfObject(const PdfDocument& doc, std::uint32_t number);

// The object's own value: from after " obj" (white space skipped) to its
// measured end. Empty when absent.
PdfObjectText PdfObjectBody(const PdfDocument& doc, std::uint32_t number);

// The integer that follows " obj" in the object; 0 when absent.
std::int64_t ReadIndirectInteger(const PdfDocument& doc, std::uint32_t number);

// The integer at `pos`, or the one of the object a reference there names.
std::int64_t ReadPdfIntegerValue(const PdfDocument& doc, const InputSpan& text, std::uint64_t pos,
                                 std::uint64_t end);

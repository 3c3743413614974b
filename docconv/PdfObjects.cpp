/*
 * Finds the text of numbered PDF objects and reads integers out of them. A table in the work area
 * holds a location and an info word for each object, and the flags in the info word decide whether
 * LocateObject points into the document or into a work-area copy. Measuring an object, finding its
 * body and reading its integer build on that span in turn, so an absent object ends as an empty
 * span or as 0.
 */
#include "docconv/PdfObjects.h"

#include <algorithm>

#include "docconv/PdfLexer.h"

bool GetPdfObjectEntry(const PdfDocument& doc, std::uint32_t number, std::uint32_t& location, std::uint32_t& info)
{
    if (number >= doc.objectCount || doc.objectTable == 0)
        return false;
    const InputSpan table = doc.context.area.View();
    // Object 5 has its location at byte 40 of the table and its info at byte 44.
    location = table.U32(doc.objectTable + std::uint64_t{number} * 8);
    info = table.U32(doc.objectTable + std::uint64_t{number} * 8 + 4);
    return true;
}

void SetPdfObjectEntry(PdfDocument& doc, std::uint32_t number, std::uint32_t location, std::uint32_t info)
{
    if (number >= doc.objectCount || doc.objectTable == 0)
        return;
    doc.context.area.PutU32(doc.objectTable + std::uint64_t{number} * 8, location);
    doc.context.area.PutU32(doc.objectTable + std::uint64_t{number} * 8 + 4, info);
}

PdfObjectText LocateObject(const PdfDocument& doc, std::uint32_t number)
{
    PdfObjectText object;
    std::uint32_t location = 0, info = 0;
    if (!GetPdfObjectEntry(doc, number, location, info) || location == 0 || (info & kPdfCompressed))
        return object;
    if (info & kPdfMaterialised) {
        // The copy has its length in the four bytes before it; `begin` stays 0, as the span starts
        // with the object.
        const InputSpan area = doc.context.area.View();
        object.text = area.Sub(location + 4, area.U32(location));
        object.end = object.text.Size();
        return object;
    }
    if (location >= doc.input.Size())
        return object;
    object.text = doc.input;
    object.begin = location;
    object.end = doc.input.Size();
    return object;
}

namespace {

bool HeaderAt(const InputSpan& text, std::uint64_t pos)
{
    std::uint64_t at = pos;
    while (at < text.Size() && IsPdfDigit(text.U8(at)))
        ++at;
    // In "12 0 obj" the digits end at 2 and "obj" stands at 5, three places on.
    return at > pos && PdfBytesAt(text, at + 3, text.Size(), "obj");
}

}  // namespace

std::uint64_t FindObjectHeader(const InputSpan& text, std::uint64_t location)
{
    if (location >= text.Size())
        return kPdfNotFound;
    // A digit here settles the matter either way: if it starts no header the answer is
    // kPdfNotFound, and the places nearby are searched only when some other character stands here.
    if (IsPdfDigit(text.U8(location)))
        return HeaderAt(text, location) ? location : kPdfNotFound;
    const std::uint64_t first = location >= 10 ? location - 10 : 0;
    for (std::uint64_t pos = first; pos < location + 10 && pos < text.Size(); ++pos) {
        if (IsPdfDigit(text.U8(pos)) && HeaderAt(text, pos))
            return pos;
    }
    return kPdfNotFound;
}

std::uint64_t MeasurePdfObject(const PdfDocument& doc, std::uint32_t number)
{
    const PdfObjectText object = LocateObject(doc, number);
    if (!object.Exists())
        return 0;
    std::uint64_t end = FindPdfBytes(object.text, object.begin, object.end, "endobj");
    if (end == kPdfNotFound)
        end = object.end;
    // A longer word such as "streams" is passed over and the search goes on behind it. The length
    // returned leaves out the keyword and the data after it.
    for (std::uint64_t at = object.begin; (at = FindPdfBytes(object.text, at, end, "stream")) != kPdfNotFound;
         at += 6) {
        if (at + 6 < object.end) {
            const std::uint8_t next = object.text.U8(at + 6);
            if (next == '\r' || next == '\n')
                return at - object.begin;
        }
    }
    return end - object.begin;
}

PdfObjectText PdfObjectBody(const PdfDocument& doc, std::uint32_t number)
{
    PdfObjectText object = LocateObject(doc, number);
    if (!object.Exists())
        return object;
    const std::uint64_t end = object.begin + MeasurePdfObject(doc, number);
    const std::uint64_t obj = FindPdfBytes(object.text, object.begin, end, "obj");
    if (obj == kPdfNotFound)
        return PdfObjectText{};
    object.begin = SkipPdfSpace(object.text, obj + 3, end);
    object.end = end;
    return object;
}

std::int64_t ReadIndirectInteger(const PdfDocument& doc, std::uint32_t number)
{
    const PdfObjectText body = PdfObjectBody(doc, number);
    if (!body.Exists())
        return 0;
    return ParsePdfInteger(body.text, body.begin, body.end).value;
}

std::int64_t ReadPdfIntegerValue(const PdfDocument& doc, const InputSpan& text, std::uint64_t pos, std::uint64_t end)
{
    // Tested first, because ParsePdfInteger would take the 12 of "12 0 R" for the value.
    const std::uint32_t reference = ParsePdfReference(text, pos, end, nullptr);
    if (reference != 0)
        return ReadIndirectInteger(doc, reference & kPdfIndexMask);
    return ParsePdfInteger(text, pos, end).value;
}

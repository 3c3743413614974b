#pragma once

#include <cstdint>

#include "docconv/PdfDocument.h"

// Filter codes, four bits each in a filter word, the first filter lowest.
enum PdfFilterCode : std::uint32_t {
    kPdfFilterLzw = 1,
    kPdfFilterFlate = 2,
    kPdfFilterAscii85 = 3,
    kPdfFilterAsciiHex = 4,  // this and the codes below are recognised, not decoded
    kPdfFilterCcittFax = 6,
    kPdfFilterJbig2 = 7,
    kPdfFilterDct = 8,
    kPdfFilterJpx = 9,
    kPdfFilterCrypt = 10,
};

constexpr std::uint32_t kPdfMaxFilters = 8;

struct PdfFilterList {
    std::uint32_t word = 0;
    std::uint32_t count = 0;
    std::uint64_t consumed = 0;
    bool tooLong = false;  // more than eight recognised filters: no data
};

// The filters named after `/Filter` (a name or an array) at `pos`; names
// that are not recognised are left out.
PdfFilterList ParseFilterList(const InputSpan& text, std::uint64_t pos, std::uint64_t end);

// Decodes ASCII85 data up to "~" or the end of `input`; returns the bytes
// written (never more than `capacity`).
std::uint64_t DecodeAscii85(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity);

// Undoes the PNG "up" predictor of rows of `columns` data bytes, each after
// a tag byte, in place; the tags stay, an incomplete last row is left alone.
void ApplyPngUpPredictor(std::uint8_t* data, std::uint64_t columns, std::uint64_t length);

// A stream found in an object: its dictionary and its raw data.
struct PdfStream {
    InputSpan text;
    std::uint64_t dictBegin = 0;
    std::uint64_t dictEnd = 0;
    std::uint64_t dataBegin = 0;
    std::uint64_t length = 0;  // never past the end of the text
    PdfFilterList filters;
    bool found = false;
};

// The stream whose object text runs over [begin, end) of `text`: the first
// complete dictionary, "stream" within 10 bytes after it and one end of
// line; `/Length` (direct or indirect) and `/Filter` from the dictionary.
PdfStream LocatePdfStreamAt(const PdfDocument& doc, const InputSpan& text, std::uint64_t begin, std::uint64_t end);
PdfStream LocatePdfStream(const PdfDocument& doc, std::uint32_t number);

// The stream's data: decrypted with the key word `key` (object number in
// the low 24 bits, generation in the high 8) when `decrypt` and the document
// is encrypted, then run through its filters with at most `capacity` bytes
// for each output. Without filters and encryption the raw data is returned
// in place; otherwise the result lies in the document's chain area and
// stays valid until the next decode. Empty when a filter is not decoded or
// gives nothing.
InputSpan DecodePdfStream(PdfDocument& doc, const PdfStream& stream, std::uint32_t key, bool decrypt,
                          std::uint64_t capacity);

// The decoded data of stream object `number` with an area of twice its
// length (at most the decoding cap).
InputSpan DecodeStreamObject(PdfDocument& doc, std::uint32_t number);

// Appends the decoded content stream named by `key` at `destination` of
// the page buffer (`capacity` bytes free there); returns the bytes appended.
std::uint64_t LoadContentStream(PdfDocument& doc, std::uint32_t key, std::uint8_t* destination,
                                std::uint64_t capacity);

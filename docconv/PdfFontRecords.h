#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "docconv/PdfMatrix.h"

// The records of the PDF font reader; they accumulate over one document.

// Encoding kinds of a font.
enum PdfEncodingKind : std::uint8_t {
    kPdfEncodingStandard = 0,
    kPdfEncodingWinAnsi = 1,
    kPdfEncodingMacRoman = 2,
    kPdfEncodingMacExpert = 3,
    kPdfEncodingPdfDoc = 4,
    kPdfEncodingDifferences = 5,
    kPdfEncodingTwoByte = 6,
};

// One range of a character map: codes `first` to `last` map either to
// `values[0]` with its last unit counted up from `first`, or (several
// values) to one value each.
struct PdfCMapRange {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    std::vector<std::u16string> values;
};

struct PdfCMap {
    std::uint32_t nameHash = 0;
    int parent = -1;  // the map "usecmap" names
    std::uint32_t codeLow = 0;
    std::uint32_t codeHigh = 0xFFFF;  // below 256: one-byte codes
    std::vector<PdfCMapRange> ranges;
    // The index: the first range of each single code, and the ranges of
    // several codes in order, so that a lookup in a large map finds the
    // first range holding a code without trying every one.
    std::unordered_map<std::uint32_t, std::uint32_t> singleCodes;
    std::vector<std::uint32_t> spans;
};

struct PdfEncodingTable {
    std::uint32_t object = 0;
    std::uint32_t lastCode = 0;
    std::uint32_t spaceCode = 0;
    std::array<char16_t, 256> values{};
};

struct PdfFont {
    std::uint32_t nameHash = 0;
    std::uint32_t object = 0;
    std::uint8_t kind = kPdfEncodingStandard;
    std::uint32_t defaultWidth = 0;
    std::uint32_t firstChar = 0;
    std::uint32_t lastChar = 0;
    std::vector<std::uint16_t> widths;
    int charMap = -1;   // index into the document's maps
    int encoding = -1;  // index into the document's encodings
    int standardMap = 0;
};

struct PdfFormObject {
    std::uint32_t nameHash = 0;
    std::uint32_t object = 0;
    std::u16string text;  // with its own page mark; empty when the form shows none
    PdfMatrix matrix;     // from the form's space to the space it is drawn in
    PdfPoint firstLine;   // where its text begins, in the form's space
};

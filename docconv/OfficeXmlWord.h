#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "docconv/ConversionContext.h"

class OfficeXmlWriter;

// One level of a word-processing list definition.
struct WordPackageListLevel {
    std::int64_t start = 1;
    std::int64_t counter = 1;
    std::uint32_t format = 0;  // as OdfListLevel's formats; 23 a bullet
    std::u16string text;       // the level text, "%1." and the like
};

constexpr std::uint32_t kWordListLevels = 9;
// numIds and abstractNumIds from 0 up to this bound are kept; larger ones
// get no labels.
constexpr std::uint32_t kWordListIds = 1024;

// The list definitions of word/numbering.xml.
struct WordNumbering {
    std::vector<std::array<WordPackageListLevel, kWordListLevels>> abstracts;
    std::vector<std::int32_t> abstractByAbstractId = std::vector<std::int32_t>(kWordListIds, -1);
    std::vector<std::int32_t> abstractIdByNumId = std::vector<std::int32_t>(kWordListIds, -1);
};

// Header, body and footer text of a word-processing package.
bool ConvertWordPackage(ConversionContext& context);

// Writes the text of `part` from `offset` on.
void ConvertWordPart(const InputSpan& part, std::uint64_t offset, OfficeXmlWriter& output, WordNumbering& numbering);

void ReadWordNumbering(const InputSpan& part, WordNumbering& numbering);

// Writes the label of a list paragraph at level `level` of list `numId` and
// counts the item; a list the numbering does not define gets none.
void WriteWordListLabel(OfficeXmlWriter& output, std::int64_t level, std::int64_t numId, WordNumbering& numbering);

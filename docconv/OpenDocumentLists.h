#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "docconv/InputSpan.h"

class OfficeXmlWriter;

constexpr std::uint32_t kOdfListLevels = 10;

// One level of an OpenDocument list style.
struct OdfListLevel {
    bool defined = false;
    bool bullet = false;
    // 0 decimal, 1 upper-case roman, 2 lower-case roman, 3 upper-case
    // letters, 4 lower-case letters; anything else formats as decimal.
    std::uint32_t format = 0;
    std::int64_t counter = 1;  // never reset
    std::uint32_t displayLevels = 0;
    std::u16string prefix;  // a bullet level's bullet
    std::u16string suffix;
};

struct OdfListStyle {
    std::uint32_t nameHash = 0;
    OdfListLevel levels[kOdfListLevels];
};

using OdfListStyles = std::vector<OdfListStyle>;

// Adds the list styles of the region that starts at `regionStart` and ends
// at the next "office:automatic-styles" (its closing tag). Styles beyond a
// bound and levels outside 1 to 10 are passed over.
void ReadOdfListStyles(const InputSpan& part, std::uint64_t regionStart, OdfListStyles& styles);

// The style named by the hash, or null.
OdfListStyle* FindOdfListStyle(OdfListStyles& styles, std::uint32_t nameHash);

// Writes the label of a list paragraph nested `depth` lists deep (one TAB
// per outer list, then the number or bullet and a space) and counts the
// item. Depths beyond the ten levels a style has use its last level.
void WriteOdfListLabel(OfficeXmlWriter& output, std::uint32_t depth, OdfListStyle* style);

// Appends `value` in list-number `format` (see OdfListLevel): letters run
// a..z, aa..zz, aaa..; values below 1 are written as decimals in every
// format.
void AppendListNumber(std::u16string& text, std::int64_t value, std::uint32_t format);

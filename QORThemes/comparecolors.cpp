/*
 * Keeps the colours and fonts of the comparison views and moves them to and from a theme file. One
 * static table ties each ID to a member; RegisterIds turns it into lists of pointers into the
 * object, and copying, comparing, reading and writing all walk these lists. The lists must
 * therefore be filled before anything else is done, which both constructors see to. A new colour
 * needs a member and a table row, and no other method has to change.
 */
#include "QORThemes/comparecolors.h"

#include <map>

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

// Registration order: the order of the lists and of the written section.
const struct {
    // The text of the element's "ID" attribute. ReadXml finds the colour by it, so a changed id no
    // longer matches theme files written before.
    const char* id;
    // Exactly one of the two member pointers is set in each row; RegisterIds takes a row without a
    // colour as a pair and uses its pointer unchecked.
    Color CompareColors::*color;
    ColorBgFg CompareColors::*pair;
} kRegistration[] = {
    {"ID_TEXT_ACTIVE_LINE", &CompareColors::textActiveLine, nullptr},
    {"ID_TEXT_3WAY_SPLITTER", &CompareColors::text3WaySplitter, nullptr},
    {"ID_TEXT_ALIGNED_BLOCK", &CompareColors::textAlignedBlock, nullptr},
    {"ID_TEXT_COMMON12", &CompareColors::textCommon12, nullptr},
    {"ID_TEXT_COMMON123", &CompareColors::textCommon123, nullptr},
    {"ID_TEXT_COMMON23", &CompareColors::textCommon23, nullptr},
    {"ID_TEXT_DIFFERENCE_INDICATOR", &CompareColors::textDifferenceIndicator, nullptr},
    {"ID_TEXT_DIFFERENCE_PAIR", nullptr, &CompareColors::textDifferencePair},
    {"ID_TEXT_EDITED_BLOCK", &CompareColors::textEditedBlock, nullptr},
    {"ID_TEXT_LINE_NUMBER", &CompareColors::textLineNumber, nullptr},
    {"ID_TEXT_MATCH_PAIR", nullptr, &CompareColors::textMatchPair},
    {"ID_TEXT_NAVIGATION12_PAIR", nullptr, &CompareColors::textNavigation12Pair},
    {"ID_TEXT_NAVIGATION23_PAIR", nullptr, &CompareColors::textNavigation23Pair},
    {"ID_TEXT_MERGED_BLOCK", &CompareColors::textMergedBlock, nullptr},
    {"ID_TEXT_RELATIONAL_LINES", &CompareColors::textRelationalLines, nullptr},
    {"ID_BINARY_DIFFERENCE_PAIR", nullptr, &CompareColors::binaryDifferencePair},
    {"ID_BINARY_LINE_NUMBER", &CompareColors::binaryLineNumber, nullptr},
    {"ID_BINARY_MATCH_PAIR", nullptr, &CompareColors::binaryMatchPair},
    {"ID_BINARY_NAVIGATION_PAIR", nullptr, &CompareColors::binaryNavigationPair},
    {"ID_FOLDER_DIFFERENCE", &CompareColors::folderDifference, nullptr},
    {"ID_FOLDER_EXISTING", &CompareColors::folderExisting, nullptr},
    {"ID_FOLDER_MARKED", &CompareColors::folderMarked, nullptr},
    {"ID_FOLDER_MATCH_PAIR", nullptr, &CompareColors::folderMatchPair},
    {"ID_FOLDER_NAVIGATION_PAIR", nullptr, &CompareColors::folderNavigationPair},
    {"ID_FOLDER_NEWER", &CompareColors::folderNewer, nullptr},
    {"ID_FOLDER_OLDER", &CompareColors::folderOlder, nullptr},
    {"ID_FOLDER_SPLITTER", &CompareColors::folderSplitter, nullptr},
    {"ID_FOLDER_STRIPE", &CompareColors::folderStripe, nullptr},
    {"ID_FOLDER_STCD", &CompareColors::folderStcd, nullptr},
};

// Enough for the 38 entries: 20 single colours and two for each of the 9 pairs.
constexpr size_t kColorListCapacity = 40;
const char kTextFontCategory[] = "Text Compare Font";
const char kBinaryFontCategory[] = "Binary Compare Font";

}  // namespace

CompareColors::CompareColors()
{
    RegisterIds();
}

CompareColors::CompareColors(const CompareColors& other)
{
    // Comes first because CopyValues walks this object's lists; while they are empty only the
    // fonts would be copied.
    RegisterIds();
    CopyValues(other);
}

CompareColors& CompareColors::operator=(const CompareColors& other)
{
    if (this != &other)
        CopyValues(other);
    return *this;
}

void CompareColors::Number(Color& color)
{
    // The size before the push is the position the colour is about to get.
    color.index = static_cast<std::int32_t>(colorList.size());
    colorList.push_back(&color);
}

void CompareColors::RegisterIds()
{
    if (colorList.capacity() < kColorListCapacity)
        colorList.reserve(kColorListCapacity);
    // Emptied so that a repeated call does not list everything twice.
    colorList.clear();
    colors.clear();
    pairs.clear();
    for (const auto& row : kRegistration) {
        if (row.color != nullptr) {
            colors.emplace_back(&(this->*row.color), row.id);
            Number(this->*row.color);
        } else {
            ColorBgFg& pair = this->*row.pair;
            pairs.emplace_back(&pair, row.id);
            // The first pair is the eighth row, after seven single colours: its foreground gets 7,
            // its background 8, and ID_TEXT_EDITED_BLOCK follows with 9.
            Number(pair.foreground);
            Number(pair.background);
        }
    }
}

void CompareColors::CopyValues(const CompareColors& other)
{
    textCompareFont = other.textCompareFont;
    binaryCompareFont = other.binaryCompareFont;
    // Both objects were filled from the same table, so equal positions mean the same ID.
    for (size_t at = 0; at < colors.size() && at < other.colors.size(); ++at)
        *colors[at].first = *other.colors[at].first;
    for (size_t at = 0; at < pairs.size() && at < other.pairs.size(); ++at)
        *pairs[at].first = *other.pairs[at].first;
}

// Elements may come in any order, and a colour the section does not mention keeps its value. When
// an ID occurs twice, the later element wins. The result is true even if nothing matched;
// `section` must not be null.
bool CompareColors::ReadXml(const _xmlNode* section)
{
    std::map<std::string, Color*> colorsById;
    for (const auto& [color, id] : colors)
        colorsById.emplace(id, color);
    std::map<std::string, ColorBgFg*> pairsById;
    for (const auto& [pair, id] : pairs)
        pairsById.emplace(id, pair);
    for (const xmlNode* child = section->children; child != nullptr; child = child->next) {
        // A font that accepts the child ends the work on it; the category tells the two fonts
        // apart.
        if (textCompareFont.ReadXml(child, kTextFontCategory) || binaryCompareFont.ReadXml(child, kBinaryFontCategory))
            continue;
        std::string id;
        Color value;
        ColorPairElement pair;
        if (ReadColorElement(child, "ID", id, value) && !id.empty()) {
            // An unknown ID is skipped without an error.
            if (const auto found = colorsById.find(id); found != colorsById.end())
                *found->second = value;
        } else if (ReadColorPairElement(child, "ID", pair) && !pair.key.empty()) {
            if (const auto found = pairsById.find(pair.key); found != pairsById.end()) {
                // Copied colour by colour, since the target pair has no place for the automatic
                // flag that was read along.
                found->second->background = pair.colors.background;
                found->second->foreground = pair.colors.foreground;
            }
        }
    }
    return true;
}

void CompareColors::WriteXml(_xmlNode* parent) const
{
    _xmlNode* section = AppendXmlElement(parent, "Compare");
    textCompareFont.WriteXml(section, kTextFontCategory);
    binaryCompareFont.WriteXml(section, kBinaryFontCategory);
    // All single colours are written before the first pair, although the table mixes them; ReadXml
    // does not depend on the order.
    for (const auto& [color, id] : colors)
        WriteColorElement(section, "ID", id, *color);
    for (const auto& [pair, id] : pairs)
        WriteColorPairElement(section, "ID", id, *pair);
}

bool CompareColors::operator==(const CompareColors& other) const
{
    // The sizes are compared first so that the loops below can index both lists with one counter.
    if (textCompareFont != other.textCompareFont || binaryCompareFont != other.binaryCompareFont ||
        colors.size() != other.colors.size() || pairs.size() != other.pairs.size())
        return false;
    for (size_t at = 0; at < colors.size(); ++at)
        if (*colors[at].first != *other.colors[at].first)
            return false;
    for (size_t at = 0; at < pairs.size(); ++at)
        if (*pairs[at].first != *other.pairs[at].first)
            return false;
    return true;
}

}  // namespace qorThemes

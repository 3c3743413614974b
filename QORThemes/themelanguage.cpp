/*
 * Converts a theme's "Language" element to and from a vector of colour groups. A group's category
 * text maps to a fixed index through GroupIndex, and GroupCategory turns the index back into text
 * for writing. Reading gathers colour pairs and font styles by index first, because the two parts
 * of one group arrive as separate elements, and then lays them out in the vector.
 */
#include "QORThemes/themelanguage.h"

#include <map>

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

// The position here is the group index, so the order must stay in step with the indexes used
// elsewhere.
const char* const kNamedGroups[] = {"Text", "Comments", "Alternate Block Comments", "Strings", "Numbers"};
constexpr int kNamedGroupCount = 5;
constexpr int kNumberedGroupCount = 20;
const std::string kNumberedGroupPrefix = "Color Group ";

const char* const kFontStyles[] = {"Normal", "Bold", "Italic", "Underline"};

// The style a "FontStyle" element's text names: the first of the style
// names that the text contains, else Normal.
int ReadFontStyle(const std::string& text)
{
    // The search is case-sensitive and follows the table's order, so "Italic Bold" gives 1, Bold.
    for (int style = 0; style < 4; ++style)
        if (text.find(kFontStyles[style]) != std::string::npos)
            return style;
    return 0;
}

}  // namespace

std::string FontStyleName(int style)
{
    return style >= 0 && style < 4 ? kFontStyles[style] : "";
}

void LanguageColorGroup::WriteXml(_xmlNode* parent, const std::string& category) const
{
    colors.WriteXml(parent, category);
    _xmlNode* element = AppendXmlElement(parent, "FontStyle");
    AddXmlAttribute(element, "Category", category);
    xmlNodeAddContent(element, BAD_CAST FontStyleName(fontStyle).c_str());
}

bool LanguageColorGroup::operator==(const LanguageColorGroup& other) const
{
    if (present != other.present)
        return false;
    // Two absent groups are equal whatever colours they hold.
    return !present || (colors == other.colors && fontStyle == other.fontStyle);
}

int ThemeLanguage::GroupIndex(const std::string& category)
{
    for (int index = 0; index < kNamedGroupCount; ++index)
        if (category == kNamedGroups[index])
            return index;
    if (category.compare(0, kNumberedGroupPrefix.size(), kNumberedGroupPrefix) == 0) {
        const int number = ReadLeadingInteger(category.substr(kNumberedGroupPrefix.size()));
        // Numbered groups follow the five named ones: "Color Group 3" gives 3 + 5 - 1 = 7, and 20
        // gives the highest index, 24.
        if (number >= 1 && number <= kNumberedGroupCount)
            return number + kNamedGroupCount - 1;
    }
    return 0;
}

// The inverse of GroupIndex for 0 to 24: index 7 gives 7 - 5 + 1, "Color Group 3". The index must
// not be negative.
std::string ThemeLanguage::GroupCategory(int index)
{
    if (index < kNamedGroupCount)
        return kNamedGroups[index];
    return kNumberedGroupPrefix + std::to_string(index - kNamedGroupCount + 1);
}

bool ThemeLanguage::ReadXml(const _xmlNode* element)
{
    if (!IsXmlElement(element, "Language"))
        return false;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next)
        if (IsXmlAttribute(attribute, "Name"))
            name = GetXmlNodeText(attribute);
    // Old groups are dropped, but the name survives when the element has no "Name".
    groups.clear();
    std::map<int, LanguageColorGroup> read;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        ColorPairElement pair;
        if (ReadColorPairElement(child, "Category", pair) && !pair.key.empty()) {
            // Elements with the same index share one entry, and a later one overwrites the
            // earlier. Unknown categories land on index 0 and so can replace the "Text" colours.
            LanguageColorGroup& group = read[GroupIndex(pair.key)];
            group.colors.foreground = pair.colors.foreground;
            group.colors.background = pair.colors.background;
            group.colors.isAuto = pair.colors.isAuto;
        } else if (IsXmlElement(child, "FontStyle")) {
            const std::string category = GetXmlAttributeText(child, "Category");
            if (!category.empty())
                read[GroupIndex(category)].fontStyle = ReadFontStyle(GetXmlNodeText(child));
        }
    }
    // The map is sorted, so its last key is the highest index. With "Text" and "Color Group 2"
    // read, that is 6, and the vector gets 7 slots, of which 1 to 5 stay absent.
    if (!read.empty())
        groups.resize(static_cast<size_t>(read.rbegin()->first) + 1);
    for (auto& [index, group] : read) {
        group.present = true;
        groups[static_cast<size_t>(index)] = group;
    }
    return true;
}

void ThemeLanguage::WriteXml(_xmlNode* parent) const
{
    _xmlNode* element = AppendXmlElement(parent, "Language");
    AddXmlAttribute(element, "Name", name);
    for (size_t index = 0; index < groups.size(); ++index)
        if (groups[index].present)
            groups[index].WriteXml(element, GroupCategory(static_cast<int>(index)));
}

}  // namespace qorThemes

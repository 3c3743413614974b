/*
 * Reads and writes a theme's font choice for one category. Reading fills a fresh ThemeFont and
 * assigns it at the end, so a rejected element changes nothing and an accepted one resets whatever
 * it does not mention.
 */
#include "QORThemes/themefont.h"

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

namespace {

constexpr int kLargestFontSize = 199;

}  // namespace

bool ThemeFont::ReadXml(const _xmlNode* element, const std::string& category)
{
    if (!IsXmlElement(element, "Font"))
        return false;
    ThemeFont read;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        const std::string text = GetXmlNodeText(attribute);
        if (IsXmlAttribute(attribute, "Category")) {
            // Attributes may come in any order, so a mismatch can turn up after others were read;
            // they went into the local copy, which is dropped.
            if (text != category)
                return false;
        } else if (IsXmlAttribute(attribute, "Face")) {
            read.face = text;
        } else if (IsXmlAttribute(attribute, "Bold")) {
            read.bold = ReadXmlBool(text);
        } else if (IsXmlAttribute(attribute, "Italic")) {
            read.italic = ReadXmlBool(text);
        } else if (IsXmlAttribute(attribute, "Underline")) {
            read.underline = ReadXmlBool(text);
        } else if (IsXmlAttribute(attribute, "Size")) {
            const int size = ReadLeadingInteger(text);
            // "12" is stored as 12, while "200" leaves the size at 0, which makes the whole font
            // count as default.
            if (size >= 1 && size <= kLargestFontSize)
                read.size = size;
        }
    }
    *this = read;
    return true;
}

void ThemeFont::WriteXml(_xmlNode* parent, const std::string& category) const
{
    if (IsDefault())
        return;
    _xmlNode* element = AppendXmlElement(parent, "Font");
    AddXmlAttribute(element, "Category", category);
    AddXmlAttribute(element, "Face", face);
    // Styles are written only when set, since a missing attribute reads back as false.
    if (bold)
        AddXmlAttribute(element, "Bold", "true");
    if (italic)
        AddXmlAttribute(element, "Italic", "true");
    if (underline)
        AddXmlAttribute(element, "Underline", "true");
    AddXmlAttribute(element, "Size", std::to_string(size));
}

}  // namespace qorThemes

/*
 * Averages, blends and stores a gradient's two end colours. Reading changes only what the element
 * names; writing puts out the ID and both ends.
 */
#include "QORThemes/themegradient.h"

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

Color ThemeGradient::GetMidColor() const
{
    // The default ends 128 and 192 give (128 + 192) / 2 = 160 in each channel.
    return Color(static_cast<std::uint8_t>((start.red + finish.red) / 2),
                 static_cast<std::uint8_t>((start.green + finish.green) / 2),
                 static_cast<std::uint8_t>((start.blue + finish.blue) / 2));
}

ThemeGradient ThemeGradient::Blend(const Color& color, int alpha) const
{
    // Only the ends are set, so the result has an empty ID and `loaded` false, whatever this
    // gradient holds.
    ThemeGradient blended;
    blended.Set(start.Blend(color, alpha), finish.Blend(color, alpha));
    return blended;
}

void ThemeGradient::ReadXml(const _xmlNode* element)
{
    if (!IsXmlElement(element, "Gradient"))
        return;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (IsXmlAttribute(attribute, "ID"))
            id = GetXmlNodeText(attribute);
        else if (IsXmlAttribute(attribute, "Start"))
            start.ReadXmlAttribute(attribute);
        else if (IsXmlAttribute(attribute, "Finish"))
            finish.ReadXmlAttribute(attribute);
    }
}

void ThemeGradient::WriteXml(_xmlNode* parent) const
{
    _xmlNode* element = AppendXmlElement(parent, "Gradient");
    AddXmlAttribute(element, "ID", id);
    AddXmlAttribute(element, "Start", start.ToString());
    AddXmlAttribute(element, "Finish", finish.ToString());
}

}  // namespace qorThemes

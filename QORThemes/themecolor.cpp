/*
 * Moves a named theme colour between the object and its "Color" element. Reading overwrites the
 * fields whose attributes are present, so a missing "Value" keeps the earlier colour; writing
 * passes on the ID and colour but not `loaded`.
 */
#include "QORThemes/themecolor.h"

#include <libxml/tree.h>

#include "QORThemes/colorbgfg.h"
#include "QORThemes/themexml.h"

namespace qorThemes {

void ThemeColor::ReadXml(const _xmlNode* element)
{
    if (!IsXmlElement(element, "Color"))
        return;
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        if (IsXmlAttribute(attribute, "ID"))
            id = GetXmlNodeText(attribute);
        else if (IsXmlAttribute(attribute, "Value"))
            color.ReadXmlAttribute(attribute);
    }
}

void ThemeColor::WriteXml(_xmlNode* parent) const
{
    WriteColorElement(parent, "ID", id, color);
}

}  // namespace qorThemes

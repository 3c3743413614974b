/*
 * Reads and writes the "ColorPair" and "Color" elements of a theme file. The element functions
 * take the name of the key attribute from the caller, so one format serves entries keyed by
 * "Category" as well as by "ID". The WriteXml methods of the pairs build on them.
 */
#include "QORThemes/colorbgfg.h"

#include <libxml/tree.h>

#include "QORThemes/themexml.h"

namespace qorThemes {

_xmlNode* ColorBgFg::WriteXml(_xmlNode* parent, const std::string& category) const
{
    return WriteColorPairElement(parent, "Category", category, *this);
}

_xmlNode* ColorBgFgAuto::WriteXml(_xmlNode* parent, const std::string& category) const
{
    // The base call writes the key and both colours; the flag is added to the element it returns.
    _xmlNode* element = ColorBgFg::WriteXml(parent, category);
    AddXmlAttribute(element, "Auto", XmlBoolText(isAuto));
    return element;
}

bool ReadColorPairElement(const _xmlNode* element, const char* keyAttribute, ColorPairElement& read)
{
    // On a different element `read` stays as it was, so a caller can try one reader after another
    // on the same node.
    if (!IsXmlElement(element, "ColorPair"))
        return false;
    read.key = GetXmlAttributeText(element, keyAttribute);
    read.colors.foreground.ReadXmlAttribute(FindXmlAttribute(element, "Foreground"));
    read.colors.background.ReadXmlAttribute(FindXmlAttribute(element, "Background"));
    read.colors.isAuto = ReadXmlBool(GetXmlAttributeText(element, "Auto"));
    return true;
}

bool ReadColorElement(const _xmlNode* element, const char* keyAttribute, std::string& key, Color& value)
{
    if (!IsXmlElement(element, "Color"))
        return false;
    // The result tells only that the element's name matched; CompareColors::ReadXml checks for an
    // empty key itself.
    key = GetXmlAttributeText(element, keyAttribute);
    value.ReadXmlAttribute(FindXmlAttribute(element, "Value"));
    return true;
}

_xmlNode* WriteColorPairElement(_xmlNode* parent, const char* keyAttribute, const std::string& key,
                                const ColorBgFg& pair)
{
    _xmlNode* element = AppendXmlElement(parent, "ColorPair");
    AddXmlAttribute(element, keyAttribute, key);
    AddXmlAttribute(element, "Foreground", pair.foreground.ToString());
    AddXmlAttribute(element, "Background", pair.background.ToString());
    return element;
}

void WriteColorElement(_xmlNode* parent, const char* keyAttribute, const std::string& key, const Color& value)
{
    _xmlNode* element = AppendXmlElement(parent, "Color");
    AddXmlAttribute(element, keyAttribute, key);
    AddXmlAttribute(element, "Value", value.ToString());
}

}  // namespace qorThemes

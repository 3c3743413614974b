#include "QORThemes/theme.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "QORThemes/themehost.h"
#include "QORThemes/themexml.h"

namespace qorThemes {

bool Theme::LoadFromXmlText(const std::string& text)
{
    LIBXML_TEST_VERSION
    const XmlDocument document = ParseXmlText(text);
    return document != nullptr && ReadXml(document.get());
}

std::string Theme::SaveToXmlText() const
{
    LIBXML_TEST_VERSION
    const XmlDocument document(xmlNewDoc(BAD_CAST "1.0"));
    if (document == nullptr)
        return std::string();
    xmlNode* root = xmlNewDocNode(document.get(), nullptr, BAD_CAST "BNTheme", nullptr);
    if (root == nullptr)
        return std::string();
    xmlDocSetRootElement(document.get(), root);
    windowColors.WriteXml(root);
    editorColors.WriteXml(root);
    languages.WriteXml(root);
    compareColors.WriteXml(root);
    return SerializeXmlDocument(document.get());
}

bool Theme::ReadXml(const _xmlDoc* document)
{
    const xmlNode* root = document == nullptr ? nullptr : xmlDocGetRootElement(document);
    if (!IsXmlElement(root, "BNTheme"))
        return false;
    bool ok = true;
    for (const xmlNode* section = root->children; section != nullptr; section = section->next) {
        if (IsXmlElement(section, "Window"))
            ok = windowColors.ReadXml(section) && ok;
        else if (IsXmlElement(section, "Editor"))
            ok = editorColors.ReadXml(section) && ok;
        else if (IsXmlElement(section, "Languages"))
            ok = languages.ReadXml(section) && ok;
        else if (IsXmlElement(section, "Compare"))
            ok = compareColors.ReadXml(section) && ok;
    }
    return ok;
}

bool Theme::operator==(const Theme& other) const
{
    if (windowColors != other.windowColors)
        return false;
    switch (GetThemeHost().kind) {
    case 0:
        return editorColors == other.editorColors && languages == other.languages;
    case 1:
        return compareColors == other.compareColors;
    case 2:
        return editorColors == other.editorColors;
    default:
        return true;
    }
}

}  // namespace qorThemes

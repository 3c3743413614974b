/*
 * Converts between a MenuStruct tree and an XML document. LoadDocument makes a popup of each
 * element below the root and ParseMenus fills it recursively; Save and WriteMenus go the other
 * way, with order alone carrying the positions. SetMenus writes the file at once, while Load
 * leaves m_menus as it was when the document cannot be read.
 */
#include "commands/MenubarCfgXMLFile.h"

#include "commands/XmlConfigDocument.h"
#include "config/ovConfig.h"

namespace {

void SetNameAndUser(xmlNodePtr element, const MenuStruct& node)
{
    // Name has to stay the first attribute: RunElement takes the label from the first one,
    // whatever it is called.
    XmlSetAttribute(element, "Name", node.label);
    XmlSetAttribute(element, "User", node.user ? "true" : "false");
}

wxUniChar FirstChar(const wxString& text)
{
    return text.empty() ? wxUniChar(0) : text[0];
}

// An Item or Sep element read where the list has no popup yet.
std::unique_ptr<MenuStruct> ItemOrSeparator(xmlNodePtr element, int index)
{
    auto node = std::make_unique<MenuStruct>();
    node->label = XmlAttribute(element, "Name");
    node->style = FirstChar(XmlAttribute(element, "Style"));
    node->kind = XmlName(element);
    node->idName = XmlContent(element);
    node->position = index;
    return node;
}

// An element of the run that starts at a popup.
std::unique_ptr<MenuStruct> RunElement(xmlNodePtr element, int index)
{
    auto node = std::make_unique<MenuStruct>();
    node->label = XmlFirstAttribute(element);
    node->user = XmlAttribute(element, "User") == "true";
    node->style = FirstChar(XmlAttribute(element, "Style"));
    node->kind = XmlName(element);
    node->idName = XmlContent(element);
    node->position = index;
    return node;
}

void MakeSeparator(MenuStruct& node)
{
    node.label = "Separator";
    node.idName = "ID_SEPARATOR";
}

}  // namespace

bool MenubarCfgXMLFile::Load()
{
    const auto doc = XmlConfigDocument::Read(m_fileName);
    if (!doc)
        return false;
    LoadDocument(*doc);
    return true;
}

void MenubarCfgXMLFile::LoadDocument(const XmlConfigDocument& doc)
{
    auto menus = std::make_unique<MenuStructList>();
    for (xmlNodePtr element = doc.Root()->children; element != nullptr; element = element->next) {
        // This level steps over text nodes one by one, so it does not depend on the indentation as
        // ParseMenus does.
        if (element->type != XML_ELEMENT_NODE)
            continue;
        auto popup = std::make_unique<MenuStruct>();
        popup->label = XmlAttribute(element, "Name");
        popup->idName = popup->label;
        popup->kind = XmlName(element);
        popup->user = XmlAttribute(element, "User") == "true";
        popup->position = static_cast<int>(menus->size());
        if (element->children != nullptr)
            ParseMenus(XmlSecondChild(element), *popup, 0);
        menus->push_back(std::move(popup));
    }
    m_menus = std::move(menus);
}

void MenubarCfgXMLFile::ParseMenus(xmlNodePtr node, MenuStruct& parent, int index)
{
    // Items and separators until the first popup; from the popup on, every
    // element of the list is read the popup's way.
    bool inPopupRun = false;
    // In an indented list text nodes and elements alternate: text, Item, text, Sep, text. Starting
    // at the second child and moving two nodes on meets Item and Sep at index 0 and 1, then ends
    // at null; a non-element in an element's place ends the list too.
    for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = XmlNextButOne(node), ++index) {
        const wxString name = XmlName(node);
        // Once set, the flag stays set for the rest of this list; a nested list starts with its
        // own.
        inPopupRun = inPopupRun || name == "Menu";
        // Before the first popup an unknown element ends the list; after it such an element is
        // taken, its name becoming the kind.
        if (!inPopupRun && name != "Item" && name != "Sep")
            return;
        auto child = inPopupRun ? RunElement(node, index) : ItemOrSeparator(node, index);
        if (name == "Sep")
            MakeSeparator(*child);
        MenuStruct& added = parent.AddChild(std::move(child));
        // An Item with just its ID text has no second child, so the call adds nothing to it.
        if (inPopupRun && node->children != nullptr)
            ParseMenus(XmlSecondChild(node), added, 0);
    }
}

void MenubarCfgXMLFile::SetMenus(const MenuStructList& menus)
{
    m_menus = std::make_unique<MenuStructList>(CopyMenuStructList(menus));
    Save();
}

bool MenubarCfgXMLFile::Save()
{
    XmlConfigDocument doc("MENUBARS");
    if (m_menus) {
        for (const auto& popup : *m_menus) {
            // The kind is not consulted here, as the text reader leaves it empty in top-level
            // popups.
            const xmlNodePtr element = XmlAddElement(doc.Root(), "Menu");
            SetNameAndUser(element, *popup);
            if (popup->children)
                WriteMenus(*popup->children, element);
        }
    }
    return doc.Save(m_fileName.empty() ? ovConfig::GetConfigDir(true) + "Ov.mb0" : m_fileName);
}

void MenubarCfgXMLFile::WriteMenus(const MenuStructList& menus, xmlNodePtr element)
{
    for (const auto& node : menus) {
        if (node->kind == "Item") {
            const xmlNodePtr item = XmlAddElement(element, "Item", node->idName);
            XmlSetAttribute(item, "Name", node->label);
            XmlSetAttribute(item, "Style", wxString(node->style));
        } else if (node->kind == "Menu") {
            const xmlNodePtr popup = XmlAddElement(element, "Menu");
            SetNameAndUser(popup, *node);
            if (node->children)
                WriteMenus(*node->children, popup);
        } else if (node->kind == "Sep") {
            XmlAddElement(element, "Sep");
        }
    }
}

/*
 * Moves the toolbar map inherited from the base class to and from XML. Load reads and parses the
 * file, LoadDocument makes one toolbar of each element below the root, and ParseToolbarItems steps
 * through the nodes inside it. Save builds a new document from the same map, and its indented
 * output provides the text nodes that those steps skip.
 */
#include "commands/ToolbarCfgXMLFile.h"

#include <wx/translation.h>

#include "commands/XmlConfigDocument.h"
#include "config/ovConfig.h"

namespace {

// The user flag is written in plain words. Files written with the words
// translated into the interface language still read back in that language.
bool IsUserValue(const wxString& value)
{
    // The comparison respects case, and a missing attribute arrives as an empty text, which means
    // false.
    return !value.empty() && value != "false" && value != wxGetTranslation("false");
}

}  // namespace

bool ToolbarCfgXMLFile::Load()
{
    m_toolbars.clear();
    const auto doc = XmlConfigDocument::Read(m_fileName);
    if (!doc)
        return false;
    LoadDocument(*doc);
    return true;
}

void ToolbarCfgXMLFile::LoadDocument(const XmlConfigDocument& doc)
{
    m_toolbars.clear();
    // At this level the node types are checked one by one, so toolbars are found with or without
    // indentation between them.
    for (xmlNodePtr element = doc.Root()->children; element != nullptr; element = element->next) {
        if (element->type != XML_ELEMENT_NODE)
            continue;
        auto toolbar = std::make_unique<ToolbarStruct>();
        toolbar->name = XmlAttribute(element, "Name");
        toolbar->user = IsUserValue(XmlAttribute(element, "User"));
        if (element->children != nullptr)
            ParseToolbarItems(XmlSecondChild(element), *toolbar);
        const wxString name = toolbar->name;
        // Of two toolbars with the same name, the later one stays.
        m_toolbars[name] = std::move(toolbar);
    }
}

void ToolbarCfgXMLFile::ParseToolbarItems(xmlNodePtr node, ToolbarStruct& toolbar)
{
    // The children text, Button, text, Sep, text give Button, then Sep, then null. A node of
    // another type on an element's place ends the list there.
    for (; node != nullptr && node->type == XML_ELEMENT_NODE; node = XmlNextButOne(node)) {
        auto item = std::make_unique<ToolbarItemStruct>();
        item->description = XmlFirstAttribute(node);
        item->kind = XmlName(node);
        if (item->kind == "Sep")
            item->description = "Separator";
        else
            item->idName = XmlContent(node);
        toolbar.AddItem(std::move(item));
    }
}

bool ToolbarCfgXMLFile::Save()
{
    XmlConfigDocument doc("TOOLBARS");
    for (const auto& [name, toolbar] : m_toolbars) {
        // A toolbar without a name is not written.
        if (name.empty())
            continue;
        const xmlNodePtr element = XmlAddElement(doc.Root(), "Toolbar");
        XmlSetAttribute(element, "Name", name);
        XmlSetAttribute(element, "User", toolbar->user ? "true" : "false");
        for (const auto& [position, item] : toolbar->items) {
            // An item without a kind is written as a Button, and so reads back as one.
            const wxString kind = item->kind.empty() ? wxString("Button") : item->kind;
            const xmlNodePtr itemElement = XmlAddElement(element, kind.utf8_str(), item->idName);
            if (kind != "Sep")
                XmlSetAttribute(itemElement, "Name", item->description);
        }
    }
    return doc.Save(m_fileName.empty() ? ovConfig::GetConfigDir(true) + "Ov.tb0" : m_fileName);
}

/*
 * Keeps toolbar definitions in m_toolbars, keyed by name, and gives callers pointers into it.
 * Those pointers end with the definitions, which Clear and SetToolbars destroy. To fill an object
 * by hand, SetToolbars comes first, because SetToolbarItems does nothing for a name the map does
 * not hold.
 */
#include "commands/ToolbarCfgFile.h"

#include "commands/ToolbarCfgTXTFile.h"
#include "commands/ToolbarCfgXMLFile.h"
#include "commands/CfgFileFactory.h"

wxArrayString ToolbarCfgFile::GetToolbarNames() const
{
    wxArrayString names;
    for (const auto& [name, toolbar] : m_toolbars)
        names.Add(name);
    return names;
}

std::vector<const ToolbarItemStruct*> ToolbarCfgFile::GetToolbarItems(const wxString& name) const
{
    std::vector<const ToolbarItemStruct*> items;
    if (const auto found = m_toolbars.find(name); found != m_toolbars.end())
        for (const auto& [position, item] : found->second->items)
            items.push_back(item.get());
    return items;
}

std::vector<const ToolbarStruct*> ToolbarCfgFile::GetToolbars(const wxArrayString& names) const
{
    std::vector<const ToolbarStruct*> toolbars;
    // A name without a definition adds no entry, so the result can be shorter than names and its
    // indexes need not match.
    for (const wxString& name : names)
        if (const auto found = m_toolbars.find(name); found != m_toolbars.end())
            toolbars.push_back(found->second.get());
    return toolbars;
}

void ToolbarCfgFile::SetToolbars(const wxArrayString& names, const std::vector<const ToolbarStruct*>& toolbars)
{
    if (names.empty())
        return;
    // The old definitions die here, before toolbars is read, so its pointers must not lead into
    // this object.
    m_toolbars.clear();
    for (size_t index = 0; index < names.size() && index < toolbars.size(); ++index) {
        auto copy = std::make_unique<ToolbarStruct>();
        copy->toolbar = toolbars[index]->toolbar;
        copy->name = toolbars[index]->name;
        copy->user = toolbars[index]->user;
        m_toolbars[names[index]] = std::move(copy);
    }
}

void ToolbarCfgFile::SetToolbarItems(const wxString& name, const std::vector<const ToolbarItemStruct*>& items)
{
    const auto found = m_toolbars.find(name);
    if (name.empty() || items.empty() || found == m_toolbars.end())
        return;
    // Existing items at these positions are replaced; those at higher positions stay.
    for (size_t position = 0; position < items.size(); ++position)
        found->second->items[static_cast<int>(position)] = std::make_unique<ToolbarItemStruct>(*items[position]);
}

std::unique_ptr<ToolbarCfgFile> CreateToolbarCfgFile(const wxString& fileName, bool forceXml)
{
    return CreateCfgFile<ToolbarCfgFile, ToolbarCfgXMLFile, ToolbarCfgTXTFile>(fileName, forceXml);
}

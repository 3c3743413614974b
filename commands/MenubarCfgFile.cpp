/*
 * Binds the shared CreateCfgFile template to the menu interface and its XML and text readers.
 */
#include "commands/MenubarCfgFile.h"

#include "commands/MenubarCfgTXTFile.h"
#include "commands/MenubarCfgXMLFile.h"
#include "commands/CfgFileFactory.h"

std::unique_ptr<MenubarCfgFile> CreateMenubarCfgFile(const wxString& fileName, bool forceXml)
{
    return CreateCfgFile<MenubarCfgFile, MenubarCfgXMLFile, MenubarCfgTXTFile>(fileName, forceXml);
}

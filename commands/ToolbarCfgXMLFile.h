#pragma once

#include <libxml/tree.h>

#include "commands/ToolbarCfgFile.h"
#include "commands/XmlConfigDocument.h"

// The XML form of a toolbar configuration, in the layout Save writes:
//   <TOOLBARS>
//     <Toolbar Name="Main" User="false">
//       <Button Name="Find files">ID_FIND_WHAT</Button>
//       <Sep/>
//     </Toolbar>
//   </TOOLBARS>
// Item elements are named by their kind. The reader relies on the
// indentation: every second node of a list is an element.
class ToolbarCfgXMLFile : public ToolbarCfgFile {
public:
    explicit ToolbarCfgXMLFile(const wxString& fileName) : ToolbarCfgFile(fileName) {}

    // False, holding no toolbars, when the file does not parse.
    bool Load() override;
    // Reads the toolbars from a document already parsed.
    void LoadDocument(const XmlConfigDocument& doc);
    // Writes the file, or "Ov.tb0" in the settings folder when it has no name.
    bool Save() override;

private:
    static void ParseToolbarItems(xmlNodePtr node, ToolbarStruct& toolbar);
};

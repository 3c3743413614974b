#pragma once

#include <string>
#include <unordered_map>

#include <wx/arrstr.h>

#include "commands/ToolbarCfgFile.h"

// The text form of a toolbar configuration: blocks of
//   Main User{        the name, and "User" (any case) for a toolbar the user made
//   B ID_FIND_WHAT    B button, T check, R radio, S separator, L static text,
//   WC ID_X           M bold static text, WC combo box (the last word is its ID)
//   }
// Each item takes the description of the ID name read last in its block.
class ToolbarCfgTXTFile : public ToolbarCfgFile {
public:
    explicit ToolbarCfgTXTFile(const wxString& fileName) : ToolbarCfgFile(fileName) {}

    bool Load() override;
    // Reads the toolbars from the bytes of a file already read.
    bool LoadText(const std::string& bytes);
    // Writes UTF-8 lines ended by CR LF; items without a description are
    // left out. Nothing is written without a file name.
    bool Save() override;

private:
    // Reads the items from line `index` on up to the block's "}"; returns the
    // index of the line after it.
    size_t ParseToolbarBlock(size_t index, ToolbarStruct& toolbar) const;

    std::unordered_map<wxString, wxString> m_commandDescriptions;
    wxArrayString m_lines;
};

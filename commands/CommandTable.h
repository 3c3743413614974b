#pragma once

#include <array>
#include <unordered_map>

#include <wx/string.h>

// One command of the program. The toolbar parsers read idName, id and
// description (the text of the command's tool); the other fields are the
// command's declared menu and key data.
struct CommandDescriptor {
    wxString idName;       // "ID_APP_EXIT"; empty only in the rows that end the table
    int id = 0;
    wxString description;  // translated by TranslateCommandTable
    wxString menuName;     // top-level menu ("File", "View", ...), translated likewise
    wxString kind;         // "Button", "Check", "Edit", "Sep" or empty
    wxString keyGnome;     // shortcut per keyboard scheme; " " when there is none
    wxString keyKde;
    wxString keyStandard;
    wxString keyEmacs;
    wxString keyMac;
    wxString styleFlags;   // "M", "C", "R", "WE" or empty
    wxString iconIndex;    // decimal; "999999" for no icon
    wxString toolTip;      // English for the whole run
    wxString menuLabel;    // English for the whole run, "&" before the mnemonic
};

// 93 command rows, then three empty rows. A walk stops at the first row whose
// idName is empty.
constexpr int CommandRowCount = 93;
extern std::array<CommandDescriptor, CommandRowCount + 3> CommandTable;

// The first row of CommandTable.
const CommandDescriptor* GetCommandTable();

// Puts description and menuName of every row into the interface language of
// the loaded catalogs; texts without a translation, and with no catalog
// loaded, stay English. Called once the catalogs are loaded.
void TranslateCommandTable();

// The description of every command by its ID name, as the table holds them now.
std::unordered_map<wxString, wxString> CommandDescriptionMap();

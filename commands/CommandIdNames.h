#pragma once

#include <wx/string.h>

// One name that a menu or toolbar configuration may give a command.
struct CommandIdName {
    wxString name;
    int number;
};

// The toolkit's stock window identifiers (102), key codes (125, with numbers
// of their own: they are not the toolkit's key codes) and the program's
// commands (93), in that order. Names are unique; numbers are not.
extern const CommandIdName CommandIdNames[];
extern const int CommandIdNameCount;

// The number `name` stands for: the number of the map entry spelt exactly
// like it (case-sensitive), else the decimal number it begins with (leading
// white space and a sign allowed, clamped to 32 bits), else 0.
int LookupCommandId(const wxString& name);

#pragma once

// The freedesktop "Open With" entry that stands in for a per-user shell
// context-menu handler: an application entry hidden from menus, offered for
// text and for files of any other type (their common parent types), which
// runs the handler program with the chosen files.

#include <string>

#include <wx/string.h>

namespace dresline {

// "<user data folder>/applications".
wxString ApplicationsFolder();

// "<user data folder>/applications/<handler name>.desktop".
wxString DesktopEntryPath(const std::string& handlerName);

// The entry's text; false when the program path holds characters that an
// entry cannot carry (control characters, text that is not UTF-8).
bool DesktopEntryText(const std::string& handlerName, const std::string& program, std::string& text);

// Writes the entry (the applications folder is made when missing); false on
// any failure, leaving an earlier entry as it was.
bool WriteDesktopEntry(const std::string& handlerName, const std::string& program);

// Removes the entry; true also when there was none.
bool RemoveDesktopEntry(const std::string& handlerName);

// Starts "update-desktop-database" (from PATH) on the applications folder,
// which file managers read to know the entries of each file type, and does
// not wait for it. Nothing happens when the program is not installed.
void StartDesktopDatabaseUpdate();

}  // namespace dresline

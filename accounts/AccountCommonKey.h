#pragma once

// Settings of the shared account files that the maker's products keep under
// their common registry key, [Software\Qorsoft\Common\FTP Accounts], in the
// user's registry file, then the machine's.

#include <cstddef>

#include <wx/string.h>

// The value `name` of the key; empty when neither registry file has it.
// `file`, when given, is set to the registry file the value is in.
wxString QueryAccountCommonValue(const wxString& name, wxString* file = nullptr);

// The most bytes an account file may hold to be read: the value
//
//   Account File Limit=<megabytes, a whole number from 1 to 1024>
//
// by default 4 MB, some thousands of accounts. A larger file is left as it
// is, unread: reading it would hold the program's start for seconds. Any
// other value is not used, and the user is told so once a run.
std::size_t AccountFileLimit();

#pragma once

#include <string>

#include <wx/string.h>

namespace platform {

// A Linux file name is any bytes, not always valid UTF-8. Makes the toolkit's
// file-name conversion (used by every path the program opens, lists, shows or
// deletes) UTF-8 that maps each invalid byte to a private-use character and
// back, so that every file keeps its own bytes through a search, its results
// and the operations on them. Call at start, once the toolkit has started
// (which sets a conversion of its own) and before any other thread runs.
void UseLosslessFileNames();
// Whether that conversion is in use: a valid UTF-8 name is then the same
// text to the toolkit as to a UTF-8 decoder.
bool FileNamesAreUtf8();

// A path as the system's calls take it, in a buffer of its own. The toolkit's
// own conversion of a string keeps its buffer in the string and fills it
// without a lock, so two threads converting one shared path at once lose a
// buffer; every path the program hands the system goes through this instead.
wxCharBuffer NativeName(const wxString& path);

// The bytes of a path as the system takes them: what the file-name conversion
// makes of it, an invalid byte as itself. Empty when the text has no such form.
std::string FileNameBytes(const wxString& path);

// A path as it is shown: each byte of its name that is not UTF-8 becomes the
// replacement mark U+FFFD. Only for showing: the path itself stays as it was.
wxString DisplayFileName(const wxString& path);

}  // namespace platform

#pragma once

#include <cstddef>
#include <string>

#include <wx/arrstr.h>
#include <wx/string.h>

// Text helpers of the menu and toolbar configuration readers.

// Removes characters from the start of `text` while the first one is in `set`;
// an empty set stands for white space.
wxString StripLeadingChars(const wxString& text, const wxString& set = wxString());
// The same from the end.
wxString StripTrailingChars(const wxString& text, const wxString& set = wxString());
// White space removed at both ends.
wxString TrimWhiteSpace(const wxString& text);

// The text before the first / last occurrence of `separator`, or all of it
// when it holds none; and the text after it, or all of it / nothing.
wxString BeforeFirstOrAll(const wxString& text, wxUniChar separator);
wxString BeforeLastOrAll(const wxString& text, wxUniChar separator);
wxString AfterLastOrAll(const wxString& text, wxUniChar separator);

// Whether `c` is white space: space, tab, CR, LF, vertical tab or form feed.
bool IsWhiteSpace(wxUniChar c);

// Takes the next line of `text` from `cursor`: the characters up to the first
// CR or LF; then steps over one CR and then one LF. False when the cursor
// stands at the end of the text.
bool ReadTextLine(const wxString& text, size_t& cursor, wxString& line);

// The most bytes a menu or toolbar configuration file may hold; real ones
// hold a few kilobytes.
constexpr std::size_t kMaxConfigFileBytes = 1 << 20;

// Reads the configuration file at `path` whole, once, through the guard of
// files read at start-up; false when it is missing or refused. The user is
// told of a refused file (one not regular or too large).
bool ReadConfigFile(const wxString& path, std::string& bytes);

// The lines of a configuration file's bytes (encoding told by a byte-order
// mark, else UTF-8, else ISO 8859-1), ended by CR LF, LF or CR; false,
// reporting nothing, when there are none or the first does not contain
// `marker`.
bool SplitConfigLines(const std::string& bytes, const wxString& marker, wxArrayString& lines);

// The configuration file to try: the user's file `configName` + `extension`
// when it is in the settings folder, else `defaultFile` there, in which case
// `configName` is emptied. The copies that saves of files of this kind killed
// part-way left in the folder go first.
wxString ChooseConfigFile(wxString& configName, const wxString& extension, const wxString& defaultFile);

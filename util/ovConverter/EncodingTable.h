#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

// The encodings in which file contents can be searched. An encoding id names
// a row for good: settings store ids, so a row never moves or goes away.
// 0 names no encoding (it ends the table); 2 and 3 are rows with no converter.
struct EncodingTableRow {
    int32_t id;
    const char* converterName;  // ICU's canonical name, options included
    const char* codePageName;   // the short name shown to the user
    const char* displayName;    // English, translated when shown
    const char* group;
};

// Well-known ids.
constexpr int32_t kEncodingNone = 0;
constexpr int32_t kEncodingUtf8 = 4;
constexpr int32_t kEncodingUtf16LE = 5;
constexpr int32_t kEncodingUtf16BE = 6;
constexpr int32_t kEncodingUtf32LE = 7;
constexpr int32_t kEncodingUtf32BE = 8;
constexpr int32_t kEncodingWindows1252 = 137;
constexpr int32_t kEncodingLastId = 166;

// The first row (id 2); the rows run in ascending id up to a row with id 0.
const EncodingTableRow* GetEncodingTable();

// Names of an id; empty when no row has the id, and for the ids 2 and 3.
wxString GetEncodingConverterName(int32_t id);
wxString GetEncodingCodePageName(int32_t id);

// The id of the first row, in table order, with exactly this name; 0 when
// none has it (an empty name included).
int32_t FindEncodingByConverterName(const wxString& name);
int32_t FindEncodingByCodePageName(const wxString& name);

// The id of a display line of BuildEncodingList: the code-page name between
// the leading "(" and the first ")" (or the end, when there is no ")").
int32_t FindEncodingInLabel(const wxString& label);

// Appends the display line of every encoding, ids 4 to 166 in order:
// "(" code-page name ")", then " - " and the translated display name when
// the row has one.
void BuildEncodingList(wxArrayString& lines);

// The id of the converter ICU reports under `converterName`; 0 when no row
// has it.
int32_t GetDefaultEncodingFor(const char* converterName);

// The system's default 8-bit encoding: windows-1252 as ICU names it, never
// the locale's, so that results do not depend on how the program is started.
int32_t GetDefaultEncoding();

// The form of the program's UTF-16 buffers: UTF-16LE.
int32_t GetWideEncoding();

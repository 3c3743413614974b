#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

// The template slots of a find-in-files output and the styles that pick a set.
enum OutputSlot {
    OS_FILE_HEADER = 0,
    OS_LINE = 1,
    OS_FILE_COUNT = 2,
    OS_SUMMARY = 3,
};

enum OutputStyle {
    OST_MATCHING_LINES = 0,  // also any value other than 1 to 4
    OST_NON_MATCHING_FILES = 1,
    OST_NON_MATCHING_LINES = 2,
    OST_FILE_NAMES = 3,
    OST_DOCUMENT_LINES = 4,  // lines without line numbers
};

// The values a template may use; absent ones give empty placeholders.
struct OutputLineValues {
    wxString path;
    wxString findText;
    wxString lineText;
    std::optional<std::int32_t> lineNumber;
    std::optional<std::int32_t> count;
    std::optional<std::int32_t> fileCount;
};

// Expands the template of `style` and `slot` ($P, $Pp, $Pn, $F, $S, $L, $C,
// $N) and trims white space from both ends. `columns` (pairs of offsets into
// the line text) are moved in place to point at the same characters of the
// finished line. Nothing when the slot is off or the line is empty.
std::optional<wxString> FormatOutputLine(int slot, int style, const OutputLineValues& values,
                                         std::vector<std::int32_t>* columns = nullptr);

// The expansion of one template, as FormatOutputLine does it.
std::optional<wxString> ExpandOutputTemplate(const wxString& pattern, const OutputLineValues& values,
                                             std::vector<std::int32_t>* columns = nullptr);

// FormatOutputLine for a line whose text is ASCII without zero bytes, into
// `out` as bytes (ASCII, as the wxString would hold it), the same text and
// columns, without making the text a wxString: `out` is left empty where
// FormatOutputLine gives nothing. False, with `out` and `columns` unusable,
// when the slot's template asks for more than the line's number and text.
bool FormatAsciiOutputLine(int slot, int style, std::string_view lineText, std::optional<std::int32_t> lineNumber,
                           std::string& out, std::vector<std::int32_t>* columns);

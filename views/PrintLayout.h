#pragma once

// The layout of a printed output: the lines of "PrintPreview.txt" wrapped or
// fitted to the printable width, and split into pages. Pure: the width of a
// text comes from a callback, so it runs without a device.

#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The width of a text in the units of the printable width.
using MeasureText = std::function<int(const wxString& text)>;

// One line of a printed output file, read as UTF-8; a malformed line byte
// for byte, rather than lost.
wxString DecodePrintLine(const std::string& bytes);

// A line longer than this many characters is printed up to there and ends
// with the mark: a minified script of one line would otherwise fill hundreds
// of pages.
constexpr size_t kLongestPrintedLine = 8192;
extern const wxChar* const kCutLineMark;

// Find-files output: every line narrower than `width`, cut after the last
// blank that fits or else between characters. A line starting with four
// blanks continues on lines that start with four blanks. Each cut takes at
// least one character past the indentation, so every line ends; the time a
// line takes follows its length.
void WrapFindFilesLine(const wxString& line, int width, const MeasureText& measure, wxArrayString& out);
wxArrayString WrapFindFilesLines(const wxArrayString& lines, int width, const MeasureText& measure);

// The widths of the duplicates list's columns (Name, Folder, Group, Dup's,
// Size, Created, Modified, Attributes), one for each shown flag: Name and
// Folder share what the other shown columns leave.
std::vector<int> DuplicateColumnWidths(const std::vector<short>& shown, int width);

// Duplicates output: rows of comma-separated fields (one for each shown
// column) with Name and Folder fitted into their columns and continued on
// further rows; lines without a comma are rules as wide as the page.
wxArrayString FitDuplicateLines(const wxArrayString& lines, const std::vector<short>& shown, int width, int tabWidth,
                                const MeasureText& measure);

// Lines that fit between the top and bottom edges below the header: at
// least one.
int LinesPerPage(double top, double bottom, int charHeight);
// At least one page, also for no lines.
int PageCount(int lineCount, int linesPerPage);

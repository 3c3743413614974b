/*
 * Turns raw output lines into printed lines that fit a given width, and works out how many of them
 * a page holds. A line goes either through the wrap that looks for blanks or through the column
 * fit, which first shares the width out among the shown columns. Both find the longest prefix that
 * fits by asking the measuring callback about growing and then halved lengths. No state is kept
 * between calls, so a caller that lays the same line out again with the same measurements gets the
 * same pieces.
 */
#include "views/PrintLayout.h"

#include <algorithm>
#include <functional>

#include <wx/tokenzr.h>

const wxChar* const kCutLineMark = wxT(" [...]");

namespace {

constexpr int kNameColumn = 0;
constexpr int kFolderColumn = 1;
// The -1 entries are replaced by DuplicateColumnWidths when Name or Folder is shown; a hidden one
// keeps -1.
const int kColumnWidths[] = {-1, -1, 60, 60, 70, 125, 125, 70};
constexpr size_t kColumnCount = sizeof(kColumnWidths) / sizeof(kColumnWidths[0]);

// The longest length from `shortest` to `longest` that `fits`, which holds
// for every length up to some point and for none past it; `shortest` is
// taken whether it fits or not. The lengths tried grow from `shortest` and
// then close in on the point, so the cost follows the length that fits,
// never the whole text.
size_t LongestFitting(size_t shortest, size_t longest, const std::function<bool(size_t)>& fits)
{
    // The answer stays between `good`, which is accepted, and `bad`, which is too long or past the
    // end. From 1 with 100 characters fitting, the probes are 65 and 193; 193 fails, so the
    // halving searches between those two.
    size_t good = shortest;
    size_t bad = longest + 1;
    for (size_t step = 64; good < longest; step *= 2) {
        const size_t probe = std::min(longest, good + step);
        if (!fits(probe)) {
            bad = probe;
            break;
        }
        good = probe;
    }
    while (bad - good > 1) {
        const size_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return good;
}

// Splits `text` into a head whose first characters fit `limit` and the rest:
// the head keeps at least one character.
void FitPrefix(const wxString& text, int limit, const MeasureText& measure, wxString& head, wxString& rest)
{
    // For an empty text the search still answers 1, and both parts come out empty.
    const size_t keep =
        LongestFitting(1, text.length(), [&](size_t length) { return measure(text.Left(length)) <= limit; });
    head = text.Left(keep);
    rest = text.Mid(keep);
}

}  // namespace

void WrapFindFilesLine(const wxString& line, int width, const MeasureText& measure, wxArrayString& out)
{
    // Taken from the uncut line, because `rest` loses its own indentation with the first cut.
    const bool indented = wxString(line.Left(4)).Trim(true).empty();
    wxString rest = line.length() > kLongestPrintedLine ? line.Left(kLongestPrintedLine) + kCutLineMark : line;
    while (true) {
        // Only blanks, or a single character after them, leave nothing to cut. Once a continued
        // rest starts with four blanks, `start` is at least 4 and each cut takes at least 5
        // characters, more than the four put back.
        const size_t start = rest.find_first_not_of(' ');
        if (start == wxString::npos || start + 1 >= rest.length())
            break;
        const size_t fit =
            LongestFitting(start + 1, rest.length(), [&](size_t length) { return measure(rest.Left(length)) < width; });
        if (fit == rest.length())
            break;
        // A blank inside the indentation does not count, as cutting there would print a line of
        // blanks. If 9 characters of "    ab cdef" fit, the blank at 6 gives a cut of 7: "    ab "
        // is printed and "    cdef" remains.
        const size_t blank = rest.rfind(' ', fit - 1);
        const size_t cut = blank != wxString::npos && blank > start ? blank + 1 : fit;
        out.push_back(rest.Left(cut));
        rest = rest.Mid(cut);
        if (rest.empty())
            return;
        if (indented)
            rest = "    " + rest;
    }
    // An empty line also arrives here and is kept as one printed line.
    out.push_back(rest);
}

namespace {

// Repeats the first character until the width is reached, then drops one. At width 100 and 7 units
// a character, 15 measure 105, so 14 remain. The length cap ends the loop for a character that
// measures nothing.
wxString Rule(const wxString& line, int width, const MeasureText& measure)
{
    if (line.empty())
        return wxString();
    wxString rule;
    do
        rule += line[0];
    while (measure(rule) < width && rule.length() < 100000);
    if (rule.length() > 1)
        rule.RemoveLast();
    return rule;
}

}  // namespace

wxString DecodePrintLine(const std::string& bytes)
{
    // The conversion gives an empty string for malformed UTF-8, so an empty result from some bytes
    // selects ISO 8859-1, where each byte maps to a character.
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    return text.empty() && !bytes.empty() ? wxString(bytes.data(), wxConvISO8859_1, bytes.size()) : text;
}

wxArrayString WrapFindFilesLines(const wxArrayString& lines, int width, const MeasureText& measure)
{
    wxArrayString out;
    for (const wxString& line : lines)
        WrapFindFilesLine(line, width, measure, out);
    return out;
}

std::vector<int> DuplicateColumnWidths(const std::vector<short>& shown, int width)
{
    const size_t count = std::min(shown.size(), kColumnCount);
    std::vector<int> widths(kColumnWidths, kColumnWidths + count);
    int remaining = width;
    for (size_t column = 2; column < count; ++column)
        if (shown[column] != 0)
            remaining -= widths[column];
    const bool name = count > kNameColumn && shown[kNameColumn] != 0;
    const bool folder = count > kFolderColumn && shown[kFolderColumn] != 0;
    if (name && folder) {
        // With every column shown at width 1000, the fixed ones take 510 and leave 490: Folder
        // gets 294 and Name 196. Name is found by subtraction, so rounding loses no unit.
        widths[kFolderColumn] = static_cast<int>(remaining * 0.6);
        widths[kNameColumn] = remaining - widths[kFolderColumn];
    } else if (name) {
        widths[kNameColumn] = remaining;
    } else if (folder) {
        widths[kFolderColumn] = remaining;
    }
    return widths;
}

wxArrayString FitDuplicateLines(const wxArrayString& lines, const std::vector<short>& shown, int width, int tabWidth,
                                const MeasureText& measure)
{
    const std::vector<int> widths = DuplicateColumnWidths(shown, width);
    auto isShown = [&](size_t column) { return column < widths.size() && shown[column] != 0; };
    wxArrayString out;
    for (const wxString& line : lines) {
        if (!line.Contains(",")) {
            out.push_back(Rule(line, width, measure));
            continue;
        }
        // Empty fields are kept, otherwise later fields would slide into the wrong columns.
        const wxArrayString fields = wxStringTokenize(line, ",", wxTOKEN_RET_EMPTY_ALL);
        wxString row;
        wxString continued[2];
        size_t field = 0;
        for (size_t column = 0; column < widths.size() && field < fields.size(); ++column) {
            if (!isShown(column))
                continue;
            // `field` moves on for shown columns only, since a row has no field for a hidden one.
            wxString text = fields[field++];
            if (column <= kFolderColumn) {
                const int limit = widths[column] - tabWidth;
                if (measure(text) > limit) {
                    // The first characters that fit but one stay here.
                    wxString head;
                    // If "Repo" is what fits of "Report", this row keeps "Rep" and "ort" continues
                    // below.
                    FitPrefix(text, limit, measure, head, continued[column]);
                    if (head.length() > 1) {
                        continued[column].Prepend(head.Last());
                        head.RemoveLast();
                    }
                    text = head;
                }
            }
            row += text + ",";
        }
        out.push_back(row);
        // A column that has run out still adds its comma, so the other keeps its place. FitPrefix
        // takes at least one character even at a limit below zero, so the loop ends.
        while (!continued[kNameColumn].empty() || !continued[kFolderColumn].empty()) {
            wxString more;
            for (size_t column : {kNameColumn, kFolderColumn}) {
                if (!isShown(column))
                    continue;
                wxString head;
                wxString rest;
                if (!continued[column].empty())
                    FitPrefix(continued[column], widths[column] - tabWidth, measure, head, rest);
                continued[column] = rest;
                more += head + ",";
            }
            out.push_back(more);
        }
    }
    return out;
}

int LinesPerPage(double top, double bottom, int charHeight)
{
    if (charHeight <= 0)
        return 1;
    // Three line heights are set aside, one at the top and two at the bottom: edges 60 and 1000
    // with height 15 give 895 / 15, cut down to 59.
    const double lines = (bottom - 2.0 * charHeight - (top + charHeight)) / charHeight;
    return std::max(1, static_cast<int>(lines));
}

int PageCount(int lineCount, int linesPerPage)
{
    const int perPage = std::max(1, linesPerPage);
    // Rounds up: 77 lines at 76 a page make 2 pages.
    return std::max(1, (lineCount + perPage - 1) / perPage);
}

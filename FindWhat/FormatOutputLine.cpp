#include "FindWhat/FormatOutputLine.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <wx/filename.h>
#include <wx/translation.h>

namespace {

// The template of a slot; empty when the slot is off. Made once: a search
// asks for one per line it reports.
const wxString& TemplateOf(int slot, int style)
{
    static const wxString none;
    static const wxString path = "$P";
    static const wxString documentLine = " $S";
    static const wxString line = "$L: $S";
    static const wxString count = "$C";
    // Translated once, the first time a summary is needed.
    static const wxString matchSummary = wxGetTranslation("Found '$F' $C time(s) in $N file(s).");
    static const wxString nonMatchSummary = wxGetTranslation("Found $C non-matching line(s). ($N file(s)).");
    switch (style) {
    case OST_NON_MATCHING_FILES:
    case OST_FILE_NAMES:
        return slot == OS_LINE ? path : none;
    case OST_DOCUMENT_LINES:
        return slot == OS_FILE_HEADER ? path : slot == OS_LINE ? documentLine : none;
    case OST_NON_MATCHING_LINES:
    default:
        switch (slot) {
        case OS_FILE_HEADER: return path;
        case OS_LINE: return line;
        case OS_FILE_COUNT: return count;
        case OS_SUMMARY: return style == OST_NON_MATCHING_LINES ? nonMatchSummary : matchSummary;
        default: return none;
        }
    }
}

// Columns count UTF-16 units, as the scanners and the view do.
std::int64_t Utf16Length(const wxString& text, std::size_t count)
{
    std::int64_t units = 0;
    for (std::size_t i = 0; i < count; ++i)
        units += text[i].GetValue() > 0xFFFF ? 2 : 1;
    return units;
}

// The blanks that trimming a wxString takes: ASCII ones only.
bool IsTrimmedBlank(char c)
{
    return c < 127 && wxIsspace(static_cast<wxChar>(c));
}

// Digits need no conversion from the locale's multibyte text.
wxString Number(const std::optional<std::int32_t>& value)
{
    return value ? wxString(std::to_wstring(*value)) : wxString();
}

}  // namespace

std::optional<wxString> FormatOutputLine(int slot, int style, const OutputLineValues& values,
                                         std::vector<std::int32_t>* columns)
{
    const wxString& pattern = TemplateOf(slot, style);
    if (pattern.empty())
        return std::nullopt;
    return ExpandOutputTemplate(pattern, values, columns);
}

std::optional<wxString> ExpandOutputTemplate(const wxString& pattern, const OutputLineValues& values,
                                             std::vector<std::int32_t>* columns)
{
    wxString result;
    result.reserve(pattern.length() + values.lineText.length() + 16);
    std::optional<std::size_t> textStart;  // where the line text begins in `result`
    for (std::size_t i = 0; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (c != '$' || i + 1 == pattern.length()) {
            result += c;
            continue;
        }
        const wxUniChar key = pattern[++i];
        const wxUniChar next = i + 1 < pattern.length() ? pattern[i + 1] : wxUniChar(0);
        if (key == 'P' && next == 'p') {
            result += wxFileName(values.path).GetPath(wxPATH_GET_VOLUME);
            ++i;
        } else if (key == 'P' && next == 'n') {
            result += wxFileName(values.path).GetFullName();
            ++i;
        } else if (key == 'P') {
            result += values.path;
        } else if (key == 'F') {
            result += values.findText;
        } else if (key == 'S') {
            textStart = result.length();
            // A zero character would end the line wherever it is shown; it
            // stands as one replacement character, so the columns still hold.
            if (values.lineText.find(wxUniChar(0)) == wxString::npos) {
                result += values.lineText;
            } else {
                wxString text = values.lineText;
                text.Replace(wxString(wxUniChar(0)), wxString(wxUniChar(0xFFFD)));
                result += text;
            }
        } else if (key == 'L') {
            result += Number(values.lineNumber);
        } else if (key == 'C') {
            result += Number(values.count);
        } else if (key == 'N') {
            result += Number(values.fileCount);
        } else {
            result << '$' << key;
        }
    }

    // Trimming takes only ASCII blanks, one UTF-16 unit each.
    const bool moveColumns = columns != nullptr && textStart;
    const std::int64_t textUnits = moveColumns ? Utf16Length(result, *textStart) : 0;
    const std::size_t untrimmedLength = result.length();
    result.Trim(false);
    const auto trimmedFront = static_cast<std::int64_t>(untrimmedLength - result.length());
    result.Trim(true);
    if (result.empty())
        return std::nullopt;

    // The columns count from the start of the finished line: shift them by
    // where the line text landed, after trimming, and keep them inside it.
    if (moveColumns) {
        const std::int64_t shift = textUnits - trimmedFront;
        const std::int64_t last = Utf16Length(result, result.length());
        for (std::int32_t& column : *columns)
            column = static_cast<std::int32_t>(std::clamp<std::int64_t>(column + shift, 0, last));
    }
    return result;
}

bool FormatAsciiOutputLine(int slot, int style, std::string_view lineText, std::optional<std::int32_t> lineNumber,
                           std::string& out, std::vector<std::int32_t>* columns)
{
    out.clear();
    const wxString& pattern = TemplateOf(slot, style);
    if (pattern.empty())
        return true;
    std::optional<std::size_t> textStart;
    for (std::size_t i = 0; i < pattern.length(); ++i) {
        const wxUniChar c = pattern[i];
        if (!c.IsAscii())
            return false;
        if (c != '$' || i + 1 == pattern.length()) {
            out += static_cast<char>(c.GetValue());
            continue;
        }
        const wxUniChar key = pattern[++i];
        if (key == 'S') {
            textStart = out.size();
            out += lineText;
        } else if (key == 'L') {
            if (lineNumber) {
                char digits[16];
                const auto end = std::to_chars(digits, digits + sizeof digits, *lineNumber).ptr;
                out.append(digits, end);
            }
        } else if (key == 'P' || key == 'F' || key == 'C' || key == 'N' || !key.IsAscii()) {
            return false;
        } else {
            out += '$';
            out += static_cast<char>(key.GetValue());
        }
    }

    // Every character is one UTF-16 unit: columns shift by bytes.
    std::size_t front = 0;
    while (front < out.size() && IsTrimmedBlank(out[front]))
        ++front;
    out.erase(0, front);
    while (!out.empty() && IsTrimmedBlank(out.back()))
        out.pop_back();
    if (out.empty())
        return true;
    if (columns != nullptr && textStart) {
        const auto shift = static_cast<std::int64_t>(*textStart) - static_cast<std::int64_t>(front);
        const auto last = static_cast<std::int64_t>(out.size());
        for (std::int32_t& column : *columns)
            column = static_cast<std::int32_t>(std::clamp<std::int64_t>(column + shift, 0, last));
    }
    return true;
}

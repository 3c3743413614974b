/*
 * Prepares protocol text for the log: bytes become a string, credentials are masked and long lines
 * are cut. Masking and cutting share one walker, which hands each line without its ending to a
 * change function and then puts the ending back. No state is kept between calls.
 */
#include "protocols/NetProtocolLog.h"

namespace qor {

namespace {

wxString MaskLine(const wxString& line)
{
    if (line.Contains("PASS"))
        return "PASS XXXXXXXX";
    for (const char* header : {"Authorization:", "Proxy-Authorization:"}) {
        const wxString name(header);
        // The name is copied from the line, so its case survives: "authorization: Basic abc"
        // becomes "authorization: ***".
        if (line.Left(name.length()).CmpNoCase(name) == 0)
            return line.Left(name.length()) + " ***";
    }
    return line;
}

wxString CapLine(const wxString& line)
{
    return line.length() > kMaxLogLineLength ? line.Left(kMaxLogLineLength) + "..." : line;
}

// `text` with `change` applied to each line, its line ending kept as it was.
wxString ForEachLine(const wxString& text, wxString (*change)(const wxString& line))
{
    wxString changed;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        // In "a\r\nb" the first line spans 0 to 3 with its '\n'; the last needs none.
        end = end == wxString::npos ? text.length() : end + 1;
        wxString line = text.Mid(start, end - start);
        wxString ending;
        while (!line.empty() && (line.Last() == '\n' || line.Last() == '\r')) {
            ending.Prepend(line.Last());
            line.RemoveLast();
        }
        changed << change(line) << ending;
        start = end;
    }
    return changed;
}

}  // namespace

wxString MaskSecretsForLog(const wxString& text)
{
    return ForEachLine(text, MaskLine);
}

wxString CapLogLines(const wxString& text)
{
    return ForEachLine(text, CapLine);
}

wxString DecodeProtocolText(const char* data, size_t length)
{
    const wxString text = wxString::FromUTF8(data, length);
    // FromUTF8 yields an empty string for invalid bytes, so empty text from a non-zero length
    // selects the fallback.
    if (!text.empty() || length == 0)
        return text;
    return wxString(data, wxConvISO8859_1, length);
}

}  // namespace qor

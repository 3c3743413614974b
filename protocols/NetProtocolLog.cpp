#include "protocols/NetProtocolLog.h"

namespace qor {

namespace {

wxString MaskLine(const wxString& line)
{
    if (line.Contains("PASS"))
        return "PASS XXXXXXXX";
    for (const char* header : {"Authorization:", "Proxy-Authorization:"}) {
        const wxString name(header);
        if (line.Left(name.length()).CmpNoCase(name) == 0)
            return line.Left(name.length()) + " ***";
    }
    return line;
}

}  // namespace

wxString MaskSecretsForLog(const wxString& text)
{
    wxString masked;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        end = end == wxString::npos ? text.length() : end + 1;
        wxString line = text.Mid(start, end - start);
        wxString ending;
        while (!line.empty() && (line.Last() == '\n' || line.Last() == '\r')) {
            ending.Prepend(line.Last());
            line.RemoveLast();
        }
        masked << MaskLine(line) << ending;
        start = end;
    }
    return masked;
}

wxString CapLogLines(const wxString& text)
{
    wxString capped;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        end = end == wxString::npos ? text.length() : end + 1;
        if (end - start > kMaxLogLineLength + 1) {
            capped << text.Mid(start, kMaxLogLineLength) << "...";
            if (text[end - 1] == '\n')
                capped << "\n";
        } else {
            capped << text.Mid(start, end - start);
        }
        start = end;
    }
    return capped;
}

wxString DecodeProtocolText(const char* data, size_t length)
{
    const wxString text = wxString::FromUTF8(data, length);
    if (!text.empty() || length == 0)
        return text;
    return wxString(data, wxConvISO8859_1, length);
}

}  // namespace qor

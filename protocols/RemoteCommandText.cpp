/*
 * Turns paths and URLs into the text a transfer needs, and takes sizes, addresses, checksums and
 * times out of the server's reply lines. The functions share no state and do not call the server
 * themselves. Outgoing text can be tested with HoldsLineBreak, and the two refusal functions word
 * the message for text that fails the test. The reply parsers report a line they cannot use
 * through their result, such as false or -1, instead of throwing.
 */
#include "protocols/RemoteCommandText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iterator>

#include <wx/intl.h>

#include "accounts/RemoteUrl.h"

namespace qor {

// Works on UTF-8 bytes. Bytes of a multi-byte character are 0x80 or above, so none of them is
// mistaken for a quote or backslash. The name a"b becomes "a\"b".
std::string QuoteSftpPath(const wxString& path)
{
    std::string quoted = "\"";
    for (const char c : path.utf8_string()) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// Expects a URL that is not encoded yet: as "%" is escaped too, "%20" would become "%2520". A URL
// without "://" or without a slash after the host is returned as it came.
std::string EncodeUrlForTransfer(const wxString& url)
{
    const size_t scheme = url.find("://");
    // The search starts behind "://", whose own slashes would otherwise pass for the start of the
    // path.
    const size_t pathStart = scheme == wxString::npos ? wxString::npos : url.find('/', scheme + 3);
    if (pathStart == wxString::npos)
        return url.utf8_string();
    wxString encoded = url.Left(pathStart);
    const wxString path = url.Mid(pathStart + 1);
    size_t start = 0;
    // Runs once more after the last slash, so a trailing "/" survives as an empty last segment.
    while (true) {
        const size_t slash = path.find('/', start);
        encoded << "/" << EscapeUrlText(path.Mid(start, slash == wxString::npos ? wxString::npos : slash - start));
        if (slash == wxString::npos)
            break;
        start = slash + 1;
    }
    return encoded.utf8_string();
}

wxString ReplyArgument(const wxString& line)
{
    if (line.length() <= 3)
        return wxString();
    wxString text = line.Mid(3);
    // Trimmed first, so that a quote behind the blank after the code is at the start when it is
    // looked for.
    text.Trim(true).Trim(false);
    if (text.StartsWith("\""))
        text.Remove(0, 1);
    const int quote = text.Find('"', true);
    if (quote != wxNOT_FOUND)
        text.Truncate(static_cast<size_t>(quote));
    return text;
}

int64_t AnnouncedTransferSize(const wxString& line)
{
    // The last "(" is taken because the file name may hold one too: "a(1).txt (1234 bytes)" gives
    // 1234.
    const size_t open = line.rfind('(');
    if (open == wxString::npos)
        return -1;
    size_t end = open + 1;
    while (end < line.length() && wxIsdigit(line[end]))
        ++end;
    long long size = -1;
    // Fails without a digit, without " bytes" in any letter case, or when the number does not fit
    // a long long.
    if (end == open + 1 || !line.Mid(end).Lower().StartsWith(" bytes") ||
        !line.Mid(open + 1, end - open - 1).ToLongLong(&size))
        return -1;
    return size;
}

bool PassiveReplyAddress(const wxString& line, wxString& host, int& port)
{
    const std::string text = line.ToStdString();
    unsigned parts[6] = {};
    if (text.compare(0, 4, "227 ") == 0) {
        // Starts at the first digit after the code, so the parentheses are not required. Port
        // parts 4 and 1 give 4 x 256 + 1 = 1025. `host` and `port` are set once all six numbers
        // have passed, so a false result leaves them untouched.
        const size_t first = text.find_first_of("0123456789", 4);
        if (first == std::string::npos ||
            std::sscanf(text.c_str() + first, "%u,%u,%u,%u,%u,%u", &parts[0], &parts[1], &parts[2], &parts[3],
                        &parts[4], &parts[5]) != 6 ||
            std::any_of(std::begin(parts), std::end(parts), [](unsigned part) { return part > 255; }))
            return false;
        host = wxString::Format("%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
        port = static_cast<int>(parts[4] * 256 + parts[5]);
        return true;
    }
    const size_t open = text.find('(');
    // The bound covers the reads at open + 1 to open + 3 and makes sure that text follows for
    // sscanf.
    if (text.compare(0, 4, "229 ") != 0 || open == std::string::npos || open + 4 >= text.size())
        return false;
    const char delimiter = text[open + 1];
    char end = 0;
    // The delimiter is whatever follows "(", and it must appear three times before the number and
    // once after it. The "%c" catches that last one, so "(|||1025|" passes and "(|||1025" does
    // not.
    if (text[open + 2] != delimiter || text[open + 3] != delimiter ||
        std::sscanf(text.c_str() + open + 4, "%u%c", &parts[0], &end) != 2 || end != delimiter || parts[0] > 65535)
        return false;
    host.clear();
    port = static_cast<int>(parts[0]);
    return true;
}

wxString ChecksumValue(const wxString& line)
{
    const int blank = line.Find(' ');
    if (blank <= 0 || static_cast<size_t>(blank) + 1 >= line.length())
        return line;
    wxString value = line.Mid(static_cast<size_t>(blank) + 1);
    return value.Trim(true).Trim(false);
}

bool ParseModificationTime(const wxString& reply, wxDateTime& time)
{
    if (reply.length() < 14)
        return false;
    int fields[6] = {};
    const size_t widths[6] = {4, 2, 2, 2, 2, 2};
    size_t position = 0;
    for (int i = 0; i < 6; ++i) {
        long value = 0;
        if (!reply.Mid(position, widths[i]).ToLong(&value))
            return false;
        fields[i] = static_cast<int>(value);
        position += widths[i];
    }
    std::tm utc{};
    // tm counts years from 1900 and months from 0, hence the two subtractions.
    utc.tm_year = fields[0] - 1900;
    utc.tm_mon = fields[1] - 1;
    utc.tm_mday = fields[2];
    utc.tm_hour = fields[3];
    utc.tm_min = fields[4];
    utc.tm_sec = fields[5];
    if (fields[1] < 1 || fields[1] > 12 || fields[2] < 1 || fields[2] > 31)
        return false;
    // timegm reads the fields as UTC; mktime would take them as local time and shift the result by
    // the zone's offset.
    time = wxDateTime(static_cast<time_t>(timegm(&utc)));
    return time.IsValid();
}

bool HoldsLineBreak(const std::string& text)
{
    // The explicit length 3 keeps the NUL in the set; without it the string would end before that
    // character.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool HoldsLineBreak(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    }
    return false;
}

// The URL goes first, then the commands in order; once `shown` has text, later ones are passed
// over.
wxString RefusalOfLineBreak(const wxString& url, const std::vector<std::string>& commands)
{
    wxString shown = HoldsLineBreak(url) ? url : wxString();
    for (const std::string& command : commands) {
        if (shown.empty() && HoldsLineBreak(command))
            shown = wxString::FromUTF8(command.data(), command.size());
    }
    wxString escaped;
    for (const wxUniChar c : shown)
        escaped << (c == '\r' ? wxString("\\r") : c == '\n' ? wxString("\\n") : c == '\0' ? wxString("\\0") : wxString(c));
    return _("Nothing was sent: a name or path holds a line break or NUL character: ") + escaped;
}

wxString RefusalOfLineBreakIn(const wxString& what)
{
    return wxString::Format(_("Nothing was sent: the %s holds a line break or NUL character."), what);
}

}  // namespace qor

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

namespace qor {

// The texts that go to a server in quote commands and come back in its
// replies. Pure; callable from any thread.

// A path as one argument of libcurl's SFTP quote commands: in double quotes,
// with `"` and `\` escaped by a backslash, so that blanks and quotes stay
// inside the one path ("rm /d/my file.txt" would remove "/d/my").
std::string QuoteSftpPath(const wxString& path);

// A URL as libcurl must be given it: the path after "scheme://host:port"
// percent-encoded segment by segment (blanks, "#", "?", "%" and non-ASCII
// letters), its "/" separators kept.
std::string EncodeUrlForTransfer(const wxString& url);

// The argument of a reply line: the text from its fourth character, trimmed,
// without a leading double quote and cut before the last double quote
// ("257 \"/a b\" is current" gives "/a b"); empty for lines of 3 characters
// or fewer.
wxString ReplyArgument(const wxString& line);

// The size in bytes that the reply opening an FTP transfer announces
// ("150 Opening BINARY mode data connection for a.txt (1234 bytes)"); -1
// when it states none.
int64_t AnnouncedTransferSize(const wxString& line);

// The data address a passive reply names: "227 ... (h1,h2,h3,h4,p1,p2)"
// gives the host "h1.h2.h3.h4" and the port p1 x 256 + p2, "229 ... (|||port|)"
// the port alone, with an empty host. False for any other line.
bool PassiveReplyAddress(const wxString& line, wxString& host, int& port);

// The value of a checksum reply: the trimmed text after its first blank when
// that blank lies after the first character and before the end ("250 1A2B"
// gives "1A2B"); otherwise the whole line.
wxString ChecksumValue(const wxString& line);

// A modification time reply ("YYYYMMDDhhmmss", more characters ignored),
// which servers give in UTC, as a local time. False for a reply shorter than
// 14 characters or one that is no date.
bool ParseModificationTime(const wxString& reply, wxDateTime& time);

// Whether a name or command holds a carriage return, a line feed or a NUL
// character: on a command line each would end the command early.
bool HoldsLineBreak(const std::string& text);
bool HoldsLineBreak(const wxString& text);

// Why nothing was sent for `url` and `commands`: the first of them that holds
// a line break, shown with its breaks written as \r, \n and \0.
wxString RefusalOfLineBreak(const wxString& url, const std::vector<std::string>& commands);
// Why nothing was sent for a text that is not shown (`what`: "password", ...).
wxString RefusalOfLineBreakIn(const wxString& what);

}  // namespace qor

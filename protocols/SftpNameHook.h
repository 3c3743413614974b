#pragma once

#include <optional>
#include <string>

namespace qor {

// libcurl writes each entry of an SFTP listing as the server's long text
// line, where a carriage return or line feed in a name would end the line
// and make up an entry. The SSH library's directory read, as every
// executable that links this library sees it, shows each such character in
// the long line as '/', which no name holds, and keeps the name as the
// server sent it (length-prefixed) for the thread that reads the listing.

// The name as the server sent it of the entry shown as `shown` (which holds
// '/' in place of its line breaks); nothing when no such entry was read.
// Each name is given once, in the order the entries were read.
std::optional<std::string> TakeSftpNameWithBreaks(const std::string& shown);
// Forgets what the listing before left on this thread.
void ForgetSftpNamesWithBreaks();

}  // namespace qor

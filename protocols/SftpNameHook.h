#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qor {

// libcurl writes each entry of an SFTP listing as the server's long text
// line, which a line break in a name would end, and to which it appends a
// link's target, line breaks and all: no reader of that text can tell every
// entry whole. The SSH library's directory read, as every executable that
// links this library sees it, keeps each entry as the server sent it (its
// name length-prefixed, its attributes as numbers) for the thread whose
// listing asked for them. An entry of an empty name, which the library hands
// over as it tells the end of the folder, is kept too, and libcurl reads on
// past it to the folder's end.

// One entry of a remote folder as the SSH server sent it.
struct SftpEntry {
    std::string name;       // every byte the server sent
    char kind = '-';        // 'd' folder, 'l' link, '-' anything else
    int64_t size = -1;      // -1: not sent
    int64_t modified = -1;  // seconds since the epoch; -1: not sent
    int32_t permissions = -1;  // the nine permission bits; -1: not sent
};

// Starts keeping the entries this thread's directory reads give, forgetting
// any an earlier listing left.
void StartSftpEntries();
// Hands over the entries kept since the last call, in the order read.
std::vector<SftpEntry> TakeSftpEntries();
// Stops keeping entries on this thread and forgets what is left.
void StopSftpEntries();

}  // namespace qor

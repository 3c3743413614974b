#pragma once

#include <cstdint>
#include <string>

namespace qor {

// What one line of a remote directory listing says about its entry.
struct ListLineRecord {
    std::string name;   // UTF-8, whole as the line gives it
    // A Unix row whose year a time of day and more follow reads two ways:
    // an entry named after the time, or one whose name begins with it.
    // `name` is the reading the listing favours, this the other; empty for
    // a row of one reading.
    std::string otherName;
    // The listing favours reading the row as the folder's own "." or "..":
    // its entry is named by its other reading, which only a walk asks the
    // server about, and the folder's items leave it out.
    bool readsAsFolderItself = false;
    int64_t size = 0;   // -1 when the listing gives no size
    int32_t day = 0;
    int32_t month = 0;
    int32_t year = 0;
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;  // -1: the line has no time at all
    int32_t permissions = 0;  // octal digits written as a decimal number (755)
    bool isDirectory = false;
    bool isLink = false;
    bool isUtc = false;  // the time is UTC (MLSD facts), not the server's local time
    bool isMember = false;  // an AS/400 file's member, named by its file and itself

    void Clear() { *this = ListLineRecord(); }
};

}  // namespace qor

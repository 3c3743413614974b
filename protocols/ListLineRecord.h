#pragma once

#include <cstdint>
#include <string>

namespace qor {

// What one line of a remote directory listing says about its entry.
struct ListLineRecord {
    std::string name;   // UTF-8, whole as the line gives it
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
    bool timeAfterYear = false;  // a Unix row dated by year and time, its name after the time

    void Clear() { *this = ListLineRecord(); }
};

}  // namespace qor

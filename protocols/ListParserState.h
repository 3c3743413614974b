#pragma once

#include <cstdint>
#include <ctime>

namespace qor {

enum class VosSection { None, Files, Dirs, Links };

// What the listing parsers carry from one line to the next. One object per
// connection, never shared between connections.
struct ListParserState {
    bool unixDates = false;        // a Unix line carried both a year and a time
    VosSection vosSection = VosSection::None;
    int32_t vosExpected = 0;       // entries still expected in the VOS section
    int32_t hp3000SizeColumn = 0;  // where "SIZE" began on the last HP 3000 heading
    std::time_t (*clock)() = [] { return std::time(nullptr); };  // the local clock of dates without a year
};

}  // namespace qor

#pragma once

#include <cstdint>

#include <wx/string.h>

// The memory levels (0 to 3) of one result store's parts, as the store
// reports them and as the memory plan hands them to it.
struct StoreMemoryLevels {
    wxString StoreName;
    bool ContentMode = false;  // the store holds file-content matches
    bool HasRows = false;      // set in a report when the store holds rows
    std::int32_t PrimaryLevel = 0;
    std::int32_t SortedLevel = 0;
    std::int32_t ContentLevel1 = 0;
    std::int32_t ContentLevel2 = 0;
    std::int32_t ContentLevel3 = 0;
};

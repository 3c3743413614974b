#pragma once

#include <cstdint>

#include <wx/arrstr.h>

#include "search/DuplicateCriteria.h"
#include "search/SearchCriteria.h"

enum SearchRequestKind : std::int32_t {
    SRK_FILE_NAME = 0,
    SRK_FIND_IN_FILES = 1,
    SRK_FIND_DUPLICATES = 2,
};

// What a setup panel hands to the main frame to start a search.
struct SearchRequest {
    std::int32_t Kind = SRK_FILE_NAME;
    SearchCriteria Criteria;
    wxArrayString FindInFilesPaths;
    DuplicateCriteria Duplicates;
};

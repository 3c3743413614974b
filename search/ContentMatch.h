#pragma once

#include <vector>

#include <wx/string.h>

namespace qor {

// One matching line of a find-in-files result: its text and the start and
// end of every hit in it.
struct ContentMatch {
    wxString Text;
    std::vector<int> Positions;
};

}  // namespace qor

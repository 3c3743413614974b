#pragma once

// The nine columns of a result list as the settings keep them: a width per
// logical column ("FWOutput1NameColWidth", ...) and the display order
// ("FWOutput1ColumnOrder", one logical index a display position). List 1 is
// the first result list, 2 the second.

#include <array>
#include <vector>

#include <wx/arrstr.h>

class ovConfig;

struct ResultColumnLayout {
    static constexpr int kColumns = 9;
    std::array<int, kColumns> widths{};  // by logical column
    std::vector<int> order;              // logical column at each display position
};

// The display order of stored entries: the identity unless they are exactly
// a permutation of 0..8 (a hand-edited or damaged entry would otherwise name
// a column the header does not have).
std::vector<int> ResultColumnOrder(const wxArrayString& entries);

// The width a column stores: what the control reports, except that the
// unnamed first column and "Occurrences", hidden and narrower than 5,
// keep their defaults 20 and 100 so that showing them again brings them back.
int StoredColumnWidth(int logical, int width, bool shown);

ResultColumnLayout LoadResultColumns(const ovConfig& config, int list);
// Stores widths (as the control reports them, by logical column), which are
// shown, and the display order.
void SaveResultColumns(ovConfig& config, int list, const std::array<int, ResultColumnLayout::kColumns>& widths,
                       const std::array<bool, ResultColumnLayout::kColumns>& shown, const std::vector<int>& order);

/*
 * Moves the column widths and display order of either result list between the configuration object
 * and arrays indexed by logical column. A table of member-function pointers, one row per logical
 * column and one entry per list, lets loading and saving run the same loop for both lists. Loading
 * checks the stored order, so callers get a full permutation whatever was stored. Saving filters
 * the widths first but writes the order as it was handed over.
 */
#include "views/ResultColumnSettings.h"

#include <algorithm>
#include <numeric>

#include "config/ovConfig.h"
#include "views/FormatResultCell.h"

namespace {

using Getter = int (ovConfig::*)() const;
using Setter = void (ovConfig::*)(const int&);

// Both arrays are indexed by ListIndex: element 0 belongs to list 1, element 1 to list 2.
struct WidthKeys {
    Getter get[2];
    Setter set[2];
};

// The width keys of both lists, by logical column.
const WidthKeys kWidthKeys[ResultColumnLayout::kColumns] = {
    {{&ovConfig::GetFWOutput1IconColWidth, &ovConfig::GetFWOutput2IconColWidth},
     {&ovConfig::SetFWOutput1IconColWidth, &ovConfig::SetFWOutput2IconColWidth}},
    {{&ovConfig::GetFWOutput1NameColWidth, &ovConfig::GetFWOutput2NameColWidth},
     {&ovConfig::SetFWOutput1NameColWidth, &ovConfig::SetFWOutput2NameColWidth}},
    {{&ovConfig::GetFWOutput1OccurColWidth, &ovConfig::GetFWOutput2OccurColWidth},
     {&ovConfig::SetFWOutput1OccurColWidth, &ovConfig::SetFWOutput2OccurColWidth}},
    {{&ovConfig::GetFWOutput1PathColWidth, &ovConfig::GetFWOutput2PathColWidth},
     {&ovConfig::SetFWOutput1PathColWidth, &ovConfig::SetFWOutput2PathColWidth}},
    {{&ovConfig::GetFWOutput1SizeColWidth, &ovConfig::GetFWOutput2SizeColWidth},
     {&ovConfig::SetFWOutput1SizeColWidth, &ovConfig::SetFWOutput2SizeColWidth}},
    {{&ovConfig::GetFWOutput1CDateColWidth, &ovConfig::GetFWOutput2CDateColWidth},
     {&ovConfig::SetFWOutput1CDateColWidth, &ovConfig::SetFWOutput2CDateColWidth}},
    {{&ovConfig::GetFWOutput1MDateColWidth, &ovConfig::GetFWOutput2MDateColWidth},
     {&ovConfig::SetFWOutput1MDateColWidth, &ovConfig::SetFWOutput2MDateColWidth}},
    {{&ovConfig::GetFWOutput1ADateColWidth, &ovConfig::GetFWOutput2ADateColWidth},
     {&ovConfig::SetFWOutput1ADateColWidth, &ovConfig::SetFWOutput2ADateColWidth}},
    {{&ovConfig::GetFWOutput1AttrColWidth, &ovConfig::GetFWOutput2AttrColWidth},
     {&ovConfig::SetFWOutput1AttrColWidth, &ovConfig::SetFWOutput2AttrColWidth}},
};

// A list number other than 2 selects the first list, so the result is a valid index into WidthKeys
// whatever is passed.
std::size_t ListIndex(int list)
{
    return list == 2 ? 1 : 0;
}

std::vector<int> Identity()
{
    std::vector<int> order(ResultColumnLayout::kColumns);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

}  // namespace

std::vector<int> ResultColumnOrder(const wxArrayString& entries)
{
    // An order of the wrong length, an empty one included, is dropped whole rather than patched
    // up.
    if (entries.size() != ResultColumnLayout::kColumns)
        return Identity();
    std::vector<int> order;
    for (const wxString& entry : entries) {
        // ToLong accepts only a string that is a number to its end, so "3x" fails. The range is
        // tested while the value is still a long, before the narrowing cast.
        long value = -1;
        if (!entry.ToLong(&value) || value < 0 || value >= ResultColumnLayout::kColumns)
            return Identity();
        order.push_back(static_cast<int>(value));
    }
    // Length and range are right by now, so only duplicates can still spoil the order: 0,0,2,...,8
    // sorts to something other than 0..8 and falls back, while 1,0,2,...,8 passes and is returned
    // unsorted, as stored.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    return sorted == Identity() ? order : Identity();
}

int StoredColumnWidth(int logical, int width, bool shown)
{
    // A hidden RC_ICON reported as 0 stores 20, but a hidden one reported as 5 stores 5, and a
    // shown one reported as 0 stores 0.
    if (!shown && width < 5) {
        if (logical == RC_ICON)
            return 20;
        if (logical == RC_OCCURRENCES)
            return 100;
    }
    return width;
}

ResultColumnLayout LoadResultColumns(const ovConfig& config, int list)
{
    ResultColumnLayout layout;
    const std::size_t n = ListIndex(list);
    for (std::size_t c = 0; c < layout.widths.size(); ++c) {
        const Getter get = kWidthKeys[c].get[n];
        layout.widths[c] = (config.*get)();
    }
    layout.order = ResultColumnOrder(n == 0 ? config.GetFWOutput1ColumnOrder() : config.GetFWOutput2ColumnOrder());
    return layout;
}

void SaveResultColumns(ovConfig& config, int list, const std::array<int, ResultColumnLayout::kColumns>& widths,
                       const std::array<bool, ResultColumnLayout::kColumns>& shown, const std::vector<int>& order)
{
    const std::size_t n = ListIndex(list);
    for (std::size_t c = 0; c < widths.size(); ++c) {
        const Setter set = kWidthKeys[c].set[n];
        (config.*set)(StoredColumnWidth(static_cast<int>(c), widths[c], shown[c]));
    }
    // Decimal text is the form ResultColumnOrder parses back. The order is not checked here; one
    // that is no permutation turns into the identity on the next load.
    wxArrayString entries;
    for (int logical : order)
        entries.Add(wxString::Format("%i", logical));
    if (n == 0)
        config.SetFWOutput1ColumnOrder(entries);
    else
        config.SetFWOutput2ColumnOrder(entries);
}

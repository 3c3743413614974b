// The result lists' column widths and order as the settings keep them.

#include <gtest/gtest.h>

#include "tests/FindWhat/TestSettings.h"
#include "views/ResultColumnSettings.h"

namespace olvex::test {
namespace {

// The nine columns in their default order, which is also what a refused order falls back to.
const std::vector<int> kIdentity{0, 1, 2, 3, 4, 5, 6, 7, 8};

wxArrayString Entries(std::initializer_list<const char*> texts)
{
    wxArrayString entries;
    for (const char* text : texts)
        entries.Add(text);
    return entries;
}

TEST(ResultColumns, OrderIsTakenOnlyAsAPermutation)
{
    EXPECT_EQ(ResultColumnOrder(Entries({"8", "7", "6", "5", "4", "3", "2", "1", "0"})),
              (std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Each list breaks one rule and is otherwise in order. One bad entry discards the whole list:
    // {"0", "1", "2"} yields all nine columns in default order, not a completed or repaired
    // version.
    const std::initializer_list<const char*> corrupt[] = {
        {"0", "1", "2", "3", "4", "5", "6", "7", "9"},   // past the last column
        {"0", "1", "2", "3", "4", "5", "6", "7", "7"},   // a column twice
        {"0", "1", "2", "3", "4", "5", "6", "7", "-1"},  // negative
        {"0", "1", "2", "3", "4", "5", "6", "7", "x"},   // not a number
        {"0", "1", "2"},                                 // too short
    };
    for (const auto& entries : corrupt)
        EXPECT_EQ(ResultColumnOrder(Entries(entries)), kIdentity);
}

TEST(ResultColumns, DefaultsAndRoundTripPerList)
{
    TestSettings settings;
    // Loaded before anything is saved, so these are the built-in defaults.
    const ResultColumnLayout first = LoadResultColumns(*settings.operator->(), 1);
    EXPECT_EQ(first.widths, (std::array<int, 9>{20, 240, 100, 420, 120, 200, 200, 200, 120}));
    EXPECT_EQ(first.order, kIdentity);

    // The shown columns get widths that differ from their defaults, so a width that was not saved
    // would show up as the old number.
    std::array<int, 9> widths{1, 241, 0, 0, 121, 201, 201, 333, 121};
    std::array<bool, 9> shown{false, true, false, false, true, true, true, true, true};
    SaveResultColumns(*settings.operator->(), 2, widths, shown, {1, 0, 2, 3, 4, 5, 6, 8, 7});
    const ResultColumnLayout second = LoadResultColumns(*settings.operator->(), 2);
    // The hidden icon and Occurrences columns keep their defaults; a hidden
    // Path stores 0.
    EXPECT_EQ(second.widths, (std::array<int, 9>{20, 241, 100, 0, 121, 201, 201, 333, 121}));
    EXPECT_EQ(second.order, (std::vector<int>{1, 0, 2, 3, 4, 5, 6, 8, 7}));
    // Reads the raw setting to tie position 7 to its own key; a load that mirrored a wrongly
    // placed save would not reveal the mix-up.
    EXPECT_EQ(settings->GetFWOutput2ADateColWidth(), 333);
    EXPECT_EQ(LoadResultColumns(*settings.operator->(), 1).widths[7], 200) << "the first list keeps its own keys";

    // Nine entries, each in range, but all the same column. Written straight into the settings, so
    // the check has to happen on loading.
    settings->SetFWOutput1ColumnOrder(Entries({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(LoadResultColumns(*settings.operator->(), 1).order, kIdentity);
}

}  // namespace
}  // namespace olvex::test

#include "config/ovConfigCatalogue.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Row ranges of every section, as the descriptions of the sections give them.
const std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> kSections = {
    {"Settings",
     {{1, 12}, {80, 97}, {99, 122}, {139, 265}, {268, 271}, {276, 276}, {288, 294}, {301, 301}, {304, 317},
      {328, 329}, {332, 343}, {355, 359}, {466, 472}, {475, 477}}},
    {"Find/Replace", {{13, 26}, {34, 79}, {123, 138}, {330, 330}}},
    {"Find What",
     {{27, 31}, {368, 378}, {379, 398}, {399, 416}, {417, 418}, {420, 420}, {473, 474}}},
    {"Find What/Find Duplicates", {{32, 33}, {419, 419}, {422, 444}, {445, 452}}},
    {"Find Duplicates", {{421, 421}, {453, 462}}},
    {"Print Settings", {{98, 98}, {272, 273}, {295, 300}}},
    {"Files", {{266, 267}, {274, 275}}},
    {"Tools", {{277, 287}}},
    {"Function List Settings", {{302, 303}}},
    {"File State", {{318, 323}, {326, 326}}},
    {"TagList", {{324, 324}}},
    {"Bookmarks", {{325, 325}}},
    {"Code Folding", {{327, 327}}},
    {"File Filters", {{331, 331}}},
    {"Remote Settings", {{344, 354}}},
    {"Compare", {{360, 367}}},
    {"Upgrade History", {{463, 463}}},
    {"PlacesSplit", {{464, 464}}},
    {"Display Monitors Count", {{465, 465}}},
};

TEST(ConfigCatalogue, HasEveryRowOnceInCatalogueOrderAndInItsSection)
{
    const auto rows = GetConfigCatalogue();
    ASSERT_EQ(rows.size(), 477u);
    std::map<int, std::string> sectionOfRow;
    for (const auto& [section, ranges] : kSections) {
        for (const auto& [first, last] : ranges) {
            for (int n = first; n <= last; ++n)
                EXPECT_TRUE(sectionOfRow.emplace(n, section).second) << n;
        }
    }
    ASSERT_EQ(sectionOfRow.size(), 477u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(rows[i].section, sectionOfRow[rows[i].number]) << rows[i].number;
    }
}

TEST(ConfigCatalogue, StoresHoldTheirShareOfRows)
{
    std::map<std::string, std::pair<int, int>> bySection;  // main, volatile
    int main = 0;
    for (const ovConfigRow& row : GetConfigCatalogue()) {
        auto& counts = bySection[row.section];
        (row.store == ovConfigStore::Main ? counts.first : counts.second)++;
        main += row.store == ovConfigStore::Main;
    }
    EXPECT_EQ(main, 286);
    EXPECT_EQ(bySection["Settings"], std::make_pair(207, 30));
    EXPECT_EQ(bySection["Find/Replace"], std::make_pair(16, 61));
    EXPECT_EQ(bySection["Find What"], std::make_pair(20, 39));
    EXPECT_EQ(bySection["Find What/Find Duplicates"], std::make_pair(0, 34));
    EXPECT_EQ(bySection["Find Duplicates"], std::make_pair(0, 11));
    EXPECT_EQ(bySection["File State"], std::make_pair(6, 1));
    EXPECT_EQ(bySection["Remote Settings"], std::make_pair(0, 11));
}

TEST(ConfigCatalogue, KeysAreUniqueExceptTheTwoThatFeedTwoFields)
{
    std::map<std::string, std::vector<int>> rowsOfKey;
    std::set<std::string> fields;
    for (const ovConfigRow& row : GetConfigCatalogue()) {
        // Stores match names without regard to case.
        const wxString path = wxString(row.section) + "/" + row.key + (row.store == ovConfigStore::Main ? "" : "#vol");
        rowsOfKey[path.Lower().ToStdString()].push_back(row.number);
        EXPECT_TRUE(fields.insert(row.field).second) << row.field;
    }
    for (const auto& [key, numbers] : rowsOfKey) {
        if (numbers.size() > 1) {
            EXPECT_TRUE(key == "settings/display dos lines only" || key == "settings/count wrapped line numbers")
                << key;
        }
    }
    EXPECT_EQ(rowsOfKey["settings/display dos lines only"], (std::vector<int>{82, 165}));
    EXPECT_EQ(rowsOfKey["settings/count wrapped line numbers"], (std::vector<int>{83, 214}));
}

}  // namespace

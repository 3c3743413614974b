/*
 * Checks the rules behind a duplicate search: how size texts turn into bytes and back, which texts
 * may be typed, when a search is refused and what is handed to it. DuplicateSearchOptions holds
 * the choices as texts and flags. CheckDuplicateStart reports the first reason against starting,
 * and BuildDuplicateCriteria turns the options into byte limits and lists. Load and Save pass the
 * same options through ovConfig, where sizes are kept as bytes.
 */
#include "dialogs/DuplicateSearchOptions.h"

#include <gtest/gtest.h>

#include "config/ovConfig.h"
#include "tests/FindWhat/TestSettings.h"

namespace {

using olvex::test::TestSettings;

DuplicateSearchOptions WithPath()
{
    DuplicateSearchOptions options;
    options.Paths.Add("/data");
    return options;
}

TEST(DuplicateSearchOptions, SizeTextsAndBytes)
{
    struct Case {
        const char* text;
        const char* unit;
        std::uint64_t bytes;
    };
    // 1.5 MB is 1.5 * 1048576 = 1572864, while 1 GB counts as 1000 MB, 1048576000. Empty,
    // unreadable and negative texts give 0, a part of a byte is dropped, and a value too large
    // stops at UINT64_MAX.
    const Case cases[] = {
        {"1.5", "MB", 1572864},       {"1024", "B", 1024},           {"1", "KB", 1024},
        {"1", "GB", 1048576000},      {"", "KB", 0},                 {"abc", "B", 0},
        {"-5", "KB", 0},              {"0.0001", "B", 0},            {"99999999999999999999999", "MB", UINT64_MAX},
        {"18446744073709551615", "B", UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SizeTextToBytes(c.text, c.unit), c.bytes) << c.text << " " << c.unit;

    // B is written as a whole number and the larger units with two decimals. An empty or
    // unreadable byte text counts as 0 in the format of its unit.
    EXPECT_EQ(BytesToSizeText("1572864", "MB"), "1.50");
    EXPECT_EQ(BytesToSizeText("1024", "B"), "1024");
    EXPECT_EQ(BytesToSizeText("1048576000", "GB"), "1.00");
    EXPECT_EQ(BytesToSizeText("", "B"), "0");
    EXPECT_EQ(BytesToSizeText("x", "KB"), "0.00");
}

TEST(DuplicateSearchOptions, DigitRuleByUnit)
{
    // An empty text passes here, though CheckDuplicateStart refuses it for a limit that is on. B
    // takes digits only; the larger units take one decimal point as well.
    EXPECT_TRUE(IsSizeTextAllowed("", "B"));
    EXPECT_TRUE(IsSizeTextAllowed("123", "B"));
    EXPECT_FALSE(IsSizeTextAllowed("1.5", "B"));
    EXPECT_TRUE(IsSizeTextAllowed("1.5", "KB"));
    EXPECT_FALSE(IsSizeTextAllowed("1.5.", "MB"));
    EXPECT_FALSE(IsSizeTextAllowed("1e3", "MB"));
    EXPECT_FALSE(IsSizeTextAllowed("-1", "KB"));
}

TEST(DuplicateSearchOptions, RefusalsInOrder)
{
    DuplicateSearchOptions options;
    options.Name = false;
    options.Size = true;
    options.MaxSize = true;
    options.MaxText = "5.";
    EXPECT_EQ(CheckDuplicateStart(options), DuplicateStartRefusal::NoPaths) << "paths before anything else";
    options.Paths.Add("/data");
    // The unfinished maximum "5." stays in place, yet the missing criterion is what gets reported.
    options.Size = false;
    options.Dates = true;
    EXPECT_EQ(CheckDuplicateStart(options), DuplicateStartRefusal::NoCriteria) << "dates alone is no criterion";
    EXPECT_EQ(RefusalMessage(DuplicateStartRefusal::NoCriteria), "Please specify criteria to search.");

    options.Size = true;
    options.MinSize = true;
    options.MinText = "";
    EXPECT_EQ(CheckDuplicateStart(options), DuplicateStartRefusal::MaxSizeText) << "the maximum first";
    options.MaxText = "1";
    EXPECT_EQ(CheckDuplicateStart(options), DuplicateStartRefusal::MinSizeText);

    struct Order {
        const char* min;
        const char* minUnit;
        const char* max;
        const char* maxUnit;
        DuplicateStartRefusal refusal;
    };
    // Limits are compared in bytes, not as typed: 1 MB equals 1024 KB and 0.5 KB equals 512 B, and
    // equal limits pass. 1025 B exceeds 1 KB by one byte and is refused.
    const Order orders[] = {
        {"2", "KB", "1", "KB", DuplicateStartRefusal::SizeOrder},
        {"1", "MB", "1024", "KB", DuplicateStartRefusal::None},
        {"1025", "B", "1", "KB", DuplicateStartRefusal::SizeOrder},
        {"0.5", "KB", "512", "B", DuplicateStartRefusal::None},
    };
    // Size, MinSize and MaxSize are still on from above; without them the order of the limits
    // would not be tested.
    for (const Order& o : orders) {
        options.MinText = o.min;
        options.MinUnit = o.minUnit;
        options.MaxText = o.max;
        options.MaxUnit = o.maxUnit;
        EXPECT_EQ(CheckDuplicateStart(options), o.refusal) << o.min << o.minUnit << " " << o.max << o.maxUnit;
    }

    DuplicateSearchOptions sizeOnly = WithPath();
    sizeOnly.Name = false;
    sizeOnly.Size = true;
    EXPECT_EQ(CheckDuplicateStart(sizeOnly), DuplicateStartRefusal::None) << "size without limits";
    const DuplicateCriteria criteria = BuildDuplicateCriteria(sizeOnly);
    EXPECT_FALSE(criteria.UseMinSize);
    EXPECT_FALSE(criteria.UseMaxSize);
}

TEST(DuplicateSearchOptions, CriteriaCarryEveryBoxAsItStands)
{
    DuplicateSearchOptions options = WithPath();
    options.Paths.Add("QORNET::7::/remote/");
    options.IgnoreCase = true;
    // MinSize stays off, so the 3 becomes 0 bytes though its unit KB is kept. MaxSize is on, so 2
    // MB arrives as 2097152.
    options.MinText = "3";
    options.MinUnit = "KB";
    options.MaxSize = true;
    options.MaxText = "2";
    options.MaxUnit = "MB";
    // Lists are split at ';', blanks around an entry are trimmed and empty entries dropped, which
    // leaves two types here.
    options.IncludeFilters = " *.txt ;;*.doc;";
    options.ExcludeFolders = "tmp; .git ";
    const DuplicateCriteria criteria = BuildDuplicateCriteria(options);
    EXPECT_EQ(criteria.Paths, options.Paths) << "remote paths exactly as stored";
    EXPECT_TRUE(criteria.IgnoreCase) << "under Name";
    EXPECT_FALSE(criteria.CompareDates);
    EXPECT_TRUE(criteria.CompareCreated) << "the date kinds travel with Dates off";
    EXPECT_TRUE(criteria.CompareModified);
    EXPECT_FALSE(criteria.UseMinSize);
    EXPECT_EQ(criteria.MinSize, 0u) << "a limit that is off";
    EXPECT_EQ(criteria.MinSizeUnit, "KB");
    EXPECT_TRUE(criteria.UseMaxSize) << "limits travel with Size off";
    EXPECT_EQ(criteria.MaxSize, 2097152u);
    EXPECT_EQ(wxJoin(criteria.IncludeTypes, '|'), "*.txt|*.doc");
    EXPECT_EQ(wxJoin(criteria.ExcludeFolders, '|'), "tmp|.git");
    EXPECT_TRUE(criteria.ExcludeTypes.empty());
    EXPECT_TRUE(criteria.CompareName);
    EXPECT_TRUE(criteria.IgnoreZeroByte && criteria.IgnoreSystem && criteria.IgnoreHidden &&
                criteria.IgnoreRecycleBin && criteria.IgnoreWindowsFiles);
    EXPECT_TRUE(criteria.SearchSubfolders && criteria.IgnoreHiddenFolders);
}

TEST(DuplicateSearchOptions, SettingsRoundTrip)
{
    TestSettings settings;
    ovConfig& config = *ovConfig::Get();
    const DuplicateSearchOptions fresh = LoadDuplicateSearchOptions(config);
    EXPECT_TRUE(fresh.Name);
    EXPECT_FALSE(fresh.Dates);
    EXPECT_TRUE(fresh.CreationDate && fresh.ModifiedDate);
    EXPECT_EQ(fresh.MinText, "0");
    EXPECT_EQ(fresh.MinUnit, "B");
    EXPECT_TRUE(fresh.SearchSubdirectories && fresh.IgnoreHiddenDirectories);

    DuplicateSearchOptions options = WithPath();
    options.MinSize = true;
    options.MinText = "1.5";
    options.MinUnit = "MB";
    options.MaxText = "77";  // its limit is off: stored as 0
    options.Dates = true;
    options.CreationDate = false;
    options.ExcludeFilters = "*.tmp";
    SaveDuplicateSearchOptions(options, config);
    // 1.5 MB is stored as 1572864 bytes along with its unit, so it comes back as "1.50": the value
    // survives, the typed form does not.
    EXPECT_EQ(config.GetMinFileValue(), "1572864");
    EXPECT_EQ(config.GetMaxFileValue(), "0");
    const DuplicateSearchOptions back = LoadDuplicateSearchOptions(config);
    EXPECT_EQ(back.MinText, "1.50");
    EXPECT_EQ(back.MinUnit, "MB");
    EXPECT_EQ(back.MaxText, "0");
    EXPECT_FALSE(back.CreationDate);
    EXPECT_TRUE(back.ModifiedDate);
    EXPECT_EQ(back.ExcludeFilters, "*.tmp");
    EXPECT_EQ(back.Paths, options.Paths);
}

}  // namespace

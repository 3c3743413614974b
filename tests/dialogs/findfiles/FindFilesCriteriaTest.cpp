/*
 * Checks how saved find-files settings turn into one SearchCriteria record: masks, sizes, dates,
 * text options and search method. A test writes values through TestSettings, and
 * BuildFindFilesCriteria reads them through ovConfig::Get(), together with the panel's choices and
 * a fixed time. Build wraps that call and records a failure unless the outcome is Built; refused
 * expressions are tested by direct calls. SplitMaskList and LastDaysRange are also called on their
 * own.
 */
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/findfiles/FindFilesCriteria.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/dialogs/findfiles/StringList.h"

namespace {

using olvex::test::TestSettings;

// A fixed clock, 15 June 2026 at 14:30, lets date ranges be compared exactly; the afternoon hour
// shows that they are moved to the edges of the day.
const wxDateTime kNow(15, wxDateTime::Jun, 2026, 14, 30);

SearchCriteria Build(TestSettings& settings, FindFilesPanelChoices choices = {})
{
    SearchCriteria criteria;
    EXPECT_EQ(BuildFindFilesCriteria(*ovConfig::Get(), choices, kNow, criteria), CriteriaOutcome::Built);
    (void)settings;
    return criteria;
}

SearchTime At(const wxDateTime& time)
{
    return time.GetValue().GetValue();
}

TEST(FindFilesCriteria, MasksAreSplitTrimmedAndWidened)
{
    struct Case {
        const char* text;
        wxArrayString masks;
    };
    // A leading "*." is dropped, a lone "*" turns the whole list into "*.*", and blanks around a
    // mask go. An empty mask between two semicolons stays, while the one after a final semicolon
    // doesn't: "*.a;;*.b;" gives a, empty, b.
    const Case cases[] = {
        {"*.txt; *.htm", StringList({"txt", "htm"})},
        {"*.txt;*;*.htm", StringList({"*.*"})},
        {"*.*", StringList({"*.*"})},
        {"readme*;*.c  ", StringList({"readme*", "c"})},
        {"*.a;;*.b;", StringList({"a", "", "b"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitMaskList(c.text), c.masks) << c.text;

    TestSettings settings;
    settings->SetFWFileType("*.txt; *.htm");
    settings->SetFWIgnoreFiles("*.bak");
    settings->SetFWIgnoreDirectories(" .git; build ");
    const SearchCriteria criteria = Build(settings);
    EXPECT_EQ(criteria.FileMasks, StringList({"txt", "htm"}));
    EXPECT_EQ(criteria.IgnoredFileMasks, StringList({"bak"}));
    EXPECT_EQ(criteria.IgnoredFolders, StringList({".git", "build"}));
    const std::uint64_t lists = SCF_FILE_MASKS | SCF_IGNORED_MASKS | SCF_IGNORED_FOLDERS;
    EXPECT_EQ(criteria.Flags & lists, lists);
}

TEST(FindFilesCriteria, SizesConvertWithTheirUnitsAndStayInRange)
{
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    TestSettings settings;
    settings->SetFWSizeFilterCheck(true);
    settings->SetFWMinSizeCheck(true);
    settings->SetFWMinFileValue("1.5");
    settings->SetFWMinFileType("GB");
    settings->SetFWMaxSizeCheck(true);
    settings->SetFWMaxFileValue("1234567890123456789012345");
    settings->SetFWMaxFileType("KB");
    SearchCriteria criteria = Build(settings);
    // Here 1.5 GB is 1.5 x 1000 x 1024 x 1024 = 1572864000, not 1.5 x 1024 x 1024 x 1024. The
    // maximum, far past 64 bits, is held at the largest value instead of wrapping.
    EXPECT_EQ(criteria.MinSize, 1572864000ull);
    EXPECT_EQ(criteria.MaxSize, kMost);
    EXPECT_EQ(criteria.Flags & (SCF_MIN_SIZE | SCF_MAX_SIZE), SCF_MIN_SIZE | SCF_MAX_SIZE);

    // A negative number and "nan" both become 0.
    settings->SetFWMinFileValue("-4");
    settings->SetFWMaxFileValue("nan");
    criteria = Build(settings);
    EXPECT_EQ(criteria.MinSize, 0u);
    EXPECT_EQ(criteria.MaxSize, 0u);

    settings->SetFWMinFileValue("1.5");
    // The outer switch wins: both limits stay ticked beneath it, but no flag is set and the 1.5 GB
    // isn't stored.
    settings->SetFWSizeFilterCheck(false);
    criteria = Build(settings);
    EXPECT_EQ(criteria.Flags & (SCF_MIN_SIZE | SCF_MAX_SIZE), 0u);
    EXPECT_EQ(criteria.MinSize, 0u);
}

TEST(FindFilesCriteria, DateRanges)
{
    TestSettings settings;
    settings->SetFWDateFilterCheck(true);
    settings->SetFWDateChkCriteria(0);  // in the last N days
    // Zero days back still covers today, from 00:00:00.000 to 23:59:59.999 on 15 June.
    settings->SetFWLastDaysCriteria(0);
    settings->SetFWDateSelCriteria(1);  // modified
    SearchCriteria criteria = Build(settings);
    const wxDateTime today = wxDateTime(kNow).ResetTime();
    EXPECT_EQ(criteria.ModifiedFrom, At(today));
    EXPECT_EQ(criteria.ModifiedTo, At(today + wxTimeSpan(23, 59, 59, 999)));
    EXPECT_EQ(criteria.Flags & (SCF_MODIFIED_FROM | SCF_MODIFIED_TO), SCF_MODIFIED_FROM | SCF_MODIFIED_TO);
    EXPECT_FALSE(IsValidTime(criteria.CreatedFrom));

    settings->SetFWDateChkCriteria(1);  // between, with an end that does not parse
    settings->SetFWMinDtpBeginValue("2026-01-02");
    // Month 13 gives an invalid end time, yet the flag for the end is set along with the one for
    // the start.
    settings->SetFWMaxDtpBeginValue("2026-13-40");
    settings->SetFWDateSelCriteria(0);  // created
    criteria = Build(settings);
    EXPECT_EQ(criteria.CreatedFrom, At(wxDateTime(2, wxDateTime::Jan, 2026)));
    EXPECT_FALSE(IsValidTime(criteria.CreatedTo));
    EXPECT_EQ(criteria.Flags & (SCF_CREATED_FROM | SCF_CREATED_TO), SCF_CREATED_FROM | SCF_CREATED_TO);

    settings->SetFWDateSelCriteria(7);
    criteria = Build(settings);
    EXPECT_EQ(criteria.Flags & (SCF_CREATED_FROM | SCF_MODIFIED_FROM | SCF_ACCESSED_FROM), 0u);
}

// Across the start of summer time a day is 23 hours: the range still begins
// at midnight.
TEST(FindFilesCriteria, LastDaysCountCalendarDays)
{
    const char* previous = std::getenv("TZ");
    // Copied before setenv, which may overwrite what getenv pointed to; afterwards the pointer is
    // just compared with null, to tell an unset TZ from an empty one.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    wxDateTime from;
    wxDateTime to;
    // Summer time starts on 29 March 2026. Going back 48 hours from midnight on the 30th would
    // land at 23:00 on the 27th; counting calendar days gives midnight on the 28th.
    LastDaysRange(wxDateTime(30, wxDateTime::Mar, 2026, 12, 0), 2, from, to);
    EXPECT_EQ(from, wxDateTime(28, wxDateTime::Mar, 2026));
    EXPECT_EQ(from.GetHour(), 0);
    EXPECT_EQ(to, wxDateTime(30, wxDateTime::Mar, 2026, 23, 59, 59, 999));
    if (previous != nullptr)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(FindFilesCriteria, TextOptionsAndWildcardNames)
{
    TestSettings settings;
    settings->SetFWSearchCriteria(1);
    settings->SetFWMatchCase(true);
    settings->SetFWWholeWords(true);
    settings->SetFindWhat("");
    // With no text to find, match case and whole word are dropped though both are set. The first
    // two choices are files and folders.
    SearchCriteria criteria = Build(settings, {true, false, 0, false});
    EXPECT_EQ(criteria.Flags & (SCF_MATCH_CASE | SCF_WHOLE_WORD | SCF_REGEX), 0u);
    EXPECT_EQ(criteria.Flags & (SCF_NAME_SEARCH | SCF_INCLUDE_FILES | SCF_INCLUDE_FOLDERS),
              SCF_NAME_SEARCH | SCF_INCLUDE_FILES);

    // A name pattern is run as an editor expression, so its plus signs are escaped with ^ while
    // the wildcard star stays.
    settings->SetFindWhat("c++*.txt");
    criteria = Build(settings, {true, true, 0, false});
    EXPECT_EQ(criteria.SearchText, "c^+^+*.txt");
    EXPECT_EQ(criteria.RegexSyntax, RX_EDITOR);
    EXPECT_NE(criteria.Flags & SCF_REGEX, 0u);
    EXPECT_EQ(criteria.Flags & (SCF_MATCH_CASE | SCF_WHOLE_WORD), SCF_MATCH_CASE | SCF_WHOLE_WORD);
    EXPECT_EQ(criteria.SearchMethod, SM_FOLDER_WALK);

    settings->SetFWSearchCriteria(0);  // a content search keeps its text as it is
    criteria = Build(settings, {false, false, 2, false});
    EXPECT_EQ(criteria.SearchText, "c++*.txt");
    EXPECT_EQ(criteria.Flags & SCF_REGEX, 0u);
    EXPECT_EQ(criteria.SearchMethod, SM_AUTOMATIC);
    // The last choice overrides the third: the same 2 that gave SM_AUTOMATIC now gives
    // SM_FOLDER_WALK.
    criteria = Build(settings, {false, false, 2, true});
    EXPECT_EQ(criteria.SearchMethod, SM_FOLDER_WALK);

    settings->SetFWUseRegex(true);
    settings->SetFWRegexType(1);
    settings->SetFindWhat("a.*b");
    criteria = Build(settings);
    EXPECT_EQ(criteria.RegexSyntax, RX_UNIX);
    EXPECT_EQ(criteria.SearchText, "a.*b");
}

TEST(FindFilesCriteria, AnInvalidPerlExpressionLeavesTheRecordUntouched)
{
    TestSettings settings;
    settings->SetFWUseRegex(true);
    settings->SetFWRegexType(0);
    // A mask is set so that an empty FileMasks below proves the refused build wrote nothing, not
    // even the parts that were valid.
    settings->SetFWFileType("*.txt");
    for (const int kind : {0, 1}) {
        settings->SetFWSearchCriteria(kind);
        settings->SetFindWhat("a(b");
        SearchCriteria criteria;
        criteria.SearchText = "kept";
        EXPECT_EQ(BuildFindFilesCriteria(*ovConfig::Get(), {}, kNow, criteria), CriteriaOutcome::InvalidExpression);
        EXPECT_EQ(criteria.SearchText, "kept");
        EXPECT_EQ(criteria.Flags, 0u);
        EXPECT_TRUE(criteria.FileMasks.empty());

        settings->SetFindWhat("a(b)+\\d");
        EXPECT_EQ(BuildFindFilesCriteria(*ovConfig::Get(), {}, kNow, criteria), CriteriaOutcome::Built);
        EXPECT_EQ(criteria.RegexSyntax, RX_PERL);
    }
    // An invalid Unix pattern is the engine's to report, not the panel's.
    settings->SetFWRegexType(1);
    settings->SetFindWhat("a(b");
    SearchCriteria criteria;
    EXPECT_EQ(BuildFindFilesCriteria(*ovConfig::Get(), {}, kNow, criteria), CriteriaOutcome::Built);
}

}  // namespace

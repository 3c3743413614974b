/*
 * Checks which names a list of file masks accepts, first with one mask per list, then with a list
 * that is filled, cleared and filled again. A mask without a star has to equal the whole name,
 * apart from case.
 */
#include <gtest/gtest.h>

#include "search/FileMaskList.h"

namespace {

TEST(FileMaskListTest, MasksMatchNames)
{
    struct Case {
        const wchar_t* mask;
        const wchar_t* name;
        bool matches;
    };
    const Case cases[] = {
        {L"*.*", L"anything.at.all", true},
        {L"*", L"x", true},
        {L"TXT", L"txt", true},
        {L"txt", L"TXT", true},
        {L"txt", L"text", false},
        {L"a*", L"data", false},  // no word boundary before the "a"
        {L"a*", L"a1", true},
        {L"a*", L"x a", true},
        {L"t?t", L"t?t", true},  // "?" is no wildcard
        {L"t?t", L"tat", false},
        {L"*.tx", L"a.txt", false},
        {L"h*", L"htm", true},
        {L"[a*", L"[a*", true},  // no valid expression: kept as an exact name
        {L"[a*", L"a", false},
    };
    for (const Case& c : cases) {
        // Masks add up within a list, so every case needs a fresh one.
        FileMaskList masks;
        masks.AddMask(c.mask);
        EXPECT_EQ(masks.Matches(c.name), c.matches) << c.mask << " / " << c.name;
    }
}

TEST(FileMaskListTest, EmptinessAndClear)
{
    FileMaskList masks;
    EXPECT_TRUE(masks.IsEmpty());
    masks.AddMask("*.*");
    EXPECT_FALSE(masks.IsEmpty());
    EXPECT_TRUE(masks.AllMatch);
    masks.Clear();
    EXPECT_TRUE(masks.IsEmpty());
    // An empty list matches nothing, which also shows that the match-all state set by the first
    // mask does not outlive Clear.
    EXPECT_FALSE(masks.Matches("a"));
    masks.AddMask("doc");
    masks.AddMask("x*");
    EXPECT_FALSE(masks.IsEmpty());
    // One fitting mask is enough: the exact name takes DOC, the star mask takes xls, and pdf fits
    // neither.
    EXPECT_TRUE(masks.Matches("DOC"));
    EXPECT_TRUE(masks.Matches("xls"));
    EXPECT_FALSE(masks.Matches("pdf"));
}

}  // namespace

/*
 * Checks the wildcard matching of ovUtil, first one mask against one text, then a list of masks in
 * its two modes. A mask must cover the whole text, and case is ignored.
 */
#include "util/ovUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(ovUtilMatchMask, MatchesWholeTexts)
{
    struct Case {
        const char* mask;
        const char* text;
        bool matches;
    };
    // A star also runs across slashes and may have to give back a first guess: in "*ab" on "aab"
    // the first "a" fails and the second one matches. A "#" takes a digit.
    const Case cases[] = {
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"*", "", true},
        {"*", "anything", true},
        {"", "", true},
        {"", "a", false},
        {"a*", "a", true},
        {"*a*b", "xxaxxb", true},
        {"*ab", "aab", true},
        {"a*b*c", "abbbc", true},
        {"a*b*c", "abbb", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a#b", "ab", true},
        {"a#b", "a5b", true},
        {"a#b", "axb", false},
        {"a#.txt", "a1.txt", true},
        {"a#.txt", "a.txt", false},
        {"*.?xt", "report.TXT", true},
        {"/tmp/*", "/tmp/x/y.txt", true},
        {"/tmp/*.log", "/TMP/app.LOG", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ovUtil::MatchMask(c.mask, c.text), c.matches) << c.mask << " on " << c.text;
}

TEST(ovUtilMatchesAnyMask, ModeOneMatchesEverythingBelowAFolderMask)
{
    wxArrayString masks;
    EXPECT_FALSE(ovUtil::MatchesAnyMask(masks, "x", 1));
    masks.Add("*.doc");
    masks.Add("/tmp");
    // Mode 1 lets "/tmp" cover what lies below it; mode 0 needs the whole text to match.
    EXPECT_TRUE(ovUtil::MatchesAnyMask(masks, "/tmp/x/y.txt", 1));
    EXPECT_FALSE(ovUtil::MatchesAnyMask(masks, "/tmp/x/y.txt", 0));
    EXPECT_TRUE(ovUtil::MatchesAnyMask(masks, "/tmp", 0));
    EXPECT_TRUE(ovUtil::MatchesAnyMask(masks, "a.DOC", 0));
    EXPECT_FALSE(ovUtil::MatchesAnyMask(masks, "/var/y.txt", 1));
}

}  // namespace

/*
 * Checks the functions that rewrite or judge a saved pane layout, which is one string of records
 * split by bars. The tests pass layouts in as text and compare the text or the verdict that comes
 * back, so they open no window. Several start from kDefaultPerspective, which ties them to the
 * numbers in that constant. Tab styles and icon sizes are plain lookups tested beside them.
 */
#include "MDI/PaneLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PaneLayout, TheDefaultScalesForTheScreen)
{
    const wxString layout = kDefaultPerspective;
    EXPECT_EQ(layout.length(), 1040u);
    EXPECT_EQ(ScalePerspectiveForDpi(layout, 100), layout) << "96 dpi keeps the constant";

    // At 150 percent 1154 becomes 1731 and an automatic size of 600 by 250 becomes 900 by 375,
    // while -1, the proportion and the minimum of 1 keep their values.
    const wxString scaled = ScalePerspectiveForDpi(layout, 150);
    for (const char* expected : {"bestw=1731;", "dock_size(3,0,0)=268|", "autow=-1;", "prop=100000;", "minw=1;",
                                 "autow=900;autoh=375;", "dock_size(1,10,0)=51"})
        EXPECT_TRUE(scaled.Contains(expected)) << expected;
    EXPECT_FALSE(scaled.Contains("bestw=1154"));
}

TEST(PaneLayout, ScalingCopiesWhatItCannotRead)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // At 200 percent bestw and the complete dock size double. Keys that only resemble a keyword, a
    // dock size cut off before its value, a negative number and a missing number are copied as
    // they stand.
    for (const Case& c : {Case{"no keyword here", "no keyword here"},
                          Case{"layout2|bestw=10;best=4;bestx=5|dock_size(1,0,0)=20|dock_size(2,0", 
                               "layout2|bestw=20;best=4;bestx=5|dock_size(1,0,0)=40|dock_size(2,0"},
                          Case{"autoh=-7;besth=", "autoh=-7;besth="}}) {
        EXPECT_EQ(ScalePerspectiveForDpi(c.in, 200), c.out) << c.in;
    }
}

TEST(PaneLayout, TheAutoSizeTravelsBesideTheManagersFields)
{
    std::map<wxString, PaneAutoSize> autoSizes;
    // Stripping fills the map by pane name, and splicing needs that same map to rebuild the text
    // exactly.
    const wxString plain = StripAutoSizes(kDefaultPerspective, autoSizes);
    EXPECT_FALSE(plain.Contains("autow")) << "the toolkit never sees them";
    EXPECT_EQ(autoSizes["Find_What"], (PaneAutoSize{600, 250}));
    EXPECT_EQ(autoSizes["Main"], (PaneAutoSize{-1, -1}));
    EXPECT_EQ(SpliceAutoSizes(plain, autoSizes), wxString(kDefaultPerspective)) << "a round trip";

    PaneAutoSize one;
    // The name holds an escaped semicolon, which must not end the field. The two sizes go back
    // between besth and minw.
    const wxString record = StripAutoSize("name=a\\;b;caption=x;bestw=5;besth=6;autow=7;autoh=8;minw=1;minh=1", one);
    EXPECT_EQ(one, (PaneAutoSize{7, 8}));
    EXPECT_EQ(SpliceAutoSize(record, one), "name=a\\;b;caption=x;bestw=5;besth=6;autow=7;autoh=8;minw=1;minh=1");
}

TEST(PaneLayout, OnlyWellFormedLayoutsAreLoaded)
{
    EXPECT_TRUE(IsWellFormedLayout(kDefaultPerspective));
    // Each string breaks one rule: no header, another header, a state that is no number, an
    // unknown key, a record without a name, two dock numbers instead of three, an empty size.
    for (const char* bad : {"", "layout1|", "layout2|name=x;state=abc|", "layout2|name=x;color=3|",
                            "layout2|caption=x;state=1|", "layout2|dock_size(1,0)=3|", "layout2|dock_size(1,0,0)=|"})
        EXPECT_FALSE(IsWellFormedLayout(bad)) << bad;
}

TEST(PaneLayout, TabStylesAndIconSizes)
{
    EXPECT_EQ(ComputeClientTabStyle(2, 1), 0xF038);
    EXPECT_EQ(ComputeClientTabStyle(1, 0), 0xB231);
    EXPECT_EQ(ComputeClientTabStyle(0, 0), 0xB131);
    EXPECT_EQ(ComputeClientTabStyle(7, 2), 0xB131);
    const int sizes[] = {16, 24, 32, 48, 64, 64};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(IconSizeForIndex(index), sizes[index]);
    EXPECT_EQ(IconSizeForIndex(-1), 64);
}

}  // namespace

namespace {

TEST(PaneLayout, ALayoutThatStrandsAPaneIsRefused)
{
    const std::vector<ScreenArea> screen{{0, 0, 1920, 1080}};
    EXPECT_FALSE(LeavesAPaneUnreachable(kDefaultPerspective, screen));
    const wxString head = "layout2|name=FW Setup;caption=;state=252;dir=5;layer=0;row=0;pos=0;prop=100000;"
                          "bestw=935;besth=537;minw=1;minh=1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;"
                          "floath=-1|";
    // In the state, adding 1 makes the pane float and adding 2 hides it, so 2099199 is both.
    auto output = [](unsigned state, int x, int y) {
        return wxString::Format("name=Find_What;caption=Output Window;state=%u;dir=3;layer=0;row=0;pos=0;"
                                "prop=100000;bestw=1154;besth=162;minw=1;minh=1;maxw=-1;maxh=-1;floatx=%d;"
                                "floaty=%d;floatw=600;floath=300|",
                                state, x, y);
    };
    const struct {
        wxString layout;
        bool unreachable;
    } cases[] = {
        {head + output(2099196, -1, -1), false},
        {head + output(2099197, 300, 200), false},        // floating on the screen
        {head + output(2099197, -1, -1), false},          // floating where the toolkit puts it
        {head + output(2099197, 2500, 200), true},        // right of the only screen
        {head + output(2099197, 300, -400), true},        // its caption above the screen
        {head + output(2099199, 2500, 200), true},        // hidden: would show there again
        {"layout2|name=FW Setup;state=254|" + output(2099196, -1, -1), true},  // no way to show it again
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeavesAPaneUnreachable(c.layout, screen), c.unreachable) << c.layout;
}

}  // namespace

/*
 * Exercises the functions that work on the saved pane layout as plain text: scaling its sizes for
 * the screen, taking the auto sizes out and putting them back, and checking its form before
 * loading. The small mappings for tab styles and icon sizes are covered at the end.
 */
#include "app/frame/PaneLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(PaneLayout, TheDefaultScalesForTheScreen)
{
    const wxString layout = kDefaultPerspective;
    EXPECT_EQ(layout.length(), 1040u);
    EXPECT_EQ(ScalePerspectiveForDpi(layout, 100), layout) << "96 dpi keeps the constant";

    // At 150 percent 1154 becomes 1731 and 600 by 250 becomes 900 by 375, while -1 and prop=100000
    // stay as they are.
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
    // Only whole keywords with a complete positive number are scaled: bestw=10 doubles, but "best"
    // and "bestx" do not match, and the cut-off dock_size, the negative and the empty value are
    // copied.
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
    const wxString plain = StripAutoSizes(kDefaultPerspective, autoSizes);
    EXPECT_FALSE(plain.Contains("autow")) << "the toolkit never sees them";
    EXPECT_EQ(autoSizes["Find_What"], (PaneAutoSize{600, 250}));
    EXPECT_EQ(autoSizes["Main"], (PaneAutoSize{-1, -1}));
    EXPECT_EQ(SpliceAutoSizes(plain, autoSizes), wxString(kDefaultPerspective)) << "a round trip";

    PaneAutoSize one;
    // The escaped semicolon belongs to the name and does not end the field. The auto sizes return
    // to their place between besth and minw.
    const wxString record = StripAutoSize("name=a\\;b;caption=x;bestw=5;besth=6;autow=7;autoh=8;minw=1;minh=1", one);
    EXPECT_EQ(one, (PaneAutoSize{7, 8}));
    EXPECT_EQ(SpliceAutoSize(record, one), "name=a\\;b;caption=x;bestw=5;besth=6;autow=7;autoh=8;minw=1;minh=1");
}

TEST(PaneLayout, OnlyWellFormedLayoutsAreLoaded)
{
    EXPECT_TRUE(IsWellFormedLayout(kDefaultPerspective));
    for (const char* bad : {"", "layout1|", "layout2|name=x;state=abc|", "layout2|name=x;color=3|",
                            "layout2|caption=x;state=1|", "layout2|dock_size(1,0)=3|", "layout2|dock_size(1,0,0)=|"})
        EXPECT_FALSE(IsWellFormedLayout(bad)) << bad;
}

TEST(PaneLayout, TabStylesAndIconSizes)
{
    EXPECT_EQ(ComputeClientTabStyle(2, 1), 0xF038);
    EXPECT_EQ(ComputeClientTabStyle(1, 0), 0xB231);
    EXPECT_EQ(ComputeClientTabStyle(0, 0), 0xB131);
    // Values out of range fall back to the style of 0, 0.
    EXPECT_EQ(ComputeClientTabStyle(7, 2), 0xB131);
    const int sizes[] = {16, 24, 32, 48, 64, 64};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(IconSizeForIndex(index), sizes[index]);
    // An index outside the table gives the largest size.
    EXPECT_EQ(IconSizeForIndex(-1), 64);
}

}  // namespace

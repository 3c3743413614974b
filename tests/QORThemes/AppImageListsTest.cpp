#include "QORThemes/wx/appimagelists.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/menu.h>

#include "QORThemes/dpiscale.h"
#include "util/qorImageList.h"

namespace {

// Sets the screen scale for one test and puts 100 % back after it.
class Scale {
public:
    explicit Scale(int percent) { qorThemes::SetDpiScalePercentOverride(percent); }
    ~Scale() { qorThemes::SetDpiScalePercentOverride(100); }
};

TEST(AppImageLists, SizeIndexFollowsTheScale)
{
    const int expected[4][4] = {{0, 1, 2, 3}, {1, 2, 3, 3}, {2, 3, 4, 4}, {3, 4, 4, 4}};
    const int percents[4][2] = {{100, 149}, {150, 199}, {200, 299}, {300, 400}};
    for (int column = 0; column < 4; ++column)
        for (int percent : percents[column]) {
            Scale scale(percent);
            for (int sizeClass = 0; sizeClass < 4; ++sizeClass)
                EXPECT_EQ(GetIconSizeIndex(sizeClass), expected[sizeClass][column]) << sizeClass << " at " << percent;
            EXPECT_EQ(GetIconSizeIndex(7), 7) << "other classes pass through";
        }
}

TEST(AppImageLists, IconsAndBitmapsComeInTheirSizes)
{
    struct IconCase {
        int percent, sizeClass, pixels;
    };
    for (const IconCase& c : {IconCase{100, 0, 16}, IconCase{150, 0, 24}, IconCase{200, 2, 48}, IconCase{100, 3, 48}}) {
        Scale scale(c.percent);
        wxIcon icon;
        GetAppIcon(icon, kAppIconImageIndex, c.sizeClass, 0);
        ASSERT_TRUE(icon.IsOk()) << c.percent;
        EXPECT_EQ(icon.GetWidth(), c.pixels) << c.percent << " class " << c.sizeClass;
    }
    wxIcon none;
    GetAppIcon(none, 0, 0, 3);
    EXPECT_FALSE(none.IsOk()) << "no such kind";

    Scale large(300);
    wxBitmap bitmap;
    GetAppBitmapSmall(bitmap, 5, 0);
    EXPECT_EQ(bitmap.GetSize(), wxSize(16, 16)) << "a size index is used as it is";
}

TEST(AppImageLists, DisabledPicturesAreGreyAndFaint)
{
    wxBitmap normal, disabled, alternate;
    GetAppBitmap(normal, kAppIconImageIndex, 3, 0);
    GetAppBitmap(disabled, kAppIconImageIndex, 3, 1);
    GetAppBitmap(alternate, kAppIconImageIndex, 3, 2);
    const wxImage n = normal.ConvertToImage(), d = disabled.ConvertToImage(), a = alternate.ConvertToImage();
    ASSERT_TRUE(n.HasAlpha() && d.HasAlpha());
    const int x = 24, y = 6;  // on the blue ground of the icon
    EXPECT_EQ(n.GetAlpha(x, y), 255);
    EXPECT_LE(d.GetAlpha(x, y), 77);
    EXPECT_EQ(d.GetRed(x, y), d.GetBlue(x, y)) << "grey";
    EXPECT_NE(n.GetRed(x, y), n.GetBlue(x, y));
    EXPECT_EQ(a.GetRed(x, y), n.GetRed(x, y));
}

TEST(AppImageLists, CommandPictures)
{
    qorImageList* large = GetCommandImageList(0, 4);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->GetSize(), wxSize(64, 64));
    EXPECT_EQ(large->GetImageCount(), 25);
    EXPECT_FALSE(large->GetBitmap(FindCommandImageIndex(31573)).IsOk()) << "the last command has no 64-pixel picture";
    EXPECT_EQ(GetCommandImageList(0, 4), large) << "made once";
    ASSERT_NE(GetCommandImageList(1, 0), nullptr);
    EXPECT_EQ(GetCommandImageList(1, 0)->GetImageCount(), 26);
    EXPECT_EQ(GetCommandImageList(3, 0), nullptr);

    EXPECT_EQ(FindCommandImageIndex(30098), 0);
    EXPECT_EQ(FindCommandImageIndex(31573), 25);
    EXPECT_EQ(FindCommandImageIndex(30015), -1);

    wxMenu menu;
    wxMenuItem* find = menu.Append(30098, "Find");
    EXPECT_TRUE(SetMenuItemCommandBitmap(find, 30098));
    EXPECT_TRUE(find->GetBitmap().IsOk());
    wxMenuItem* exit = menu.Append(30015, "Exit");
    EXPECT_FALSE(SetMenuItemCommandBitmap(exit, 30015));
    EXPECT_FALSE(SetMenuItemCommandBitmap(nullptr, -1));
    EXPECT_TRUE(SetMenuItemCommandBitmap(nullptr, 31586));
}

TEST(AppImageLists, FourCommandsHaveStockIdentifiers)
{
    EXPECT_EQ(MapCommandIdToStockId(30014), wxID_ABOUT);
    EXPECT_EQ(MapCommandIdToStockId(30015), wxID_EXIT);
    EXPECT_EQ(MapCommandIdToStockId(30048), wxID_HELP_CONTEXT);
    EXPECT_EQ(MapCommandIdToStockId(30162), wxID_HELP_CONTENTS);
    EXPECT_EQ(MapCommandIdToStockId(30098), 30098);
}

}  // namespace

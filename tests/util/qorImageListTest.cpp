/*
 * Stores one picture with transparency and one without in an image list and checks that each comes
 * back with its size and transparency intact.
 */
#include "util/qorImageList.h"

#include <gtest/gtest.h>
#include <wx/image.h>

namespace {

// A 16 × 16 picture: its left half transparent when `alpha`, red on the right.
wxBitmap Picture(bool alpha)
{
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 200, 0, 0);
    if (alpha) {
        image.InitAlpha();
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.SetAlpha(x, y, x < 8 ? 0 : 255);
    }
    return wxBitmap(image);
}

TEST(qorImageList, GivesEachPictureAsABitmapOfItsOwn)
{
    qorImageList list(16, 16, false, 1);
    // Add returns the index of the new picture, and the GetBitmap calls below rely on 0 and 1.
    ASSERT_EQ(list.Add(Picture(true)), 0);
    ASSERT_EQ(list.Add(Picture(false)), 1);

    const wxBitmap transparent = list.GetBitmap(0);
    ASSERT_TRUE(transparent.IsOk());
    EXPECT_EQ(transparent.GetSize(), wxSize(16, 16));
    const wxImage withAlpha = transparent.ConvertToImage();
    // Column 2 lies in the transparent half (x below 8), column 12 in the opaque red half.
    EXPECT_TRUE(withAlpha.IsTransparent(2, 2)) << "transparent parts stay transparent";
    EXPECT_FALSE(withAlpha.IsTransparent(12, 2));
    EXPECT_EQ(withAlpha.GetRed(12, 2), 200);

    const wxImage opaque = list.GetBitmap(1).ConvertToImage();
    EXPECT_EQ(opaque.GetSize(), wxSize(16, 16));
    for (int x : {0, 8, 15})
        EXPECT_FALSE(opaque.IsTransparent(x, 5)) << "an opaque picture has no transparent pixel";

    // Two pictures fill indexes 0 and 1, so 2 and -1 are out of range and give an invalid bitmap.
    EXPECT_FALSE(list.GetBitmap(2).IsOk());
    EXPECT_FALSE(list.GetBitmap(-1).IsOk());
}

}  // namespace

/*
 * Checks how FitImage places a picture in an area: scaled down to fit if too large, never
 * enlarged, centred, and empty when nothing can be drawn.
 */
#include "views/ImageFit.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int areaWidth, areaHeight, imageWidth, imageHeight;
    ImagePlacement expected;
};

TEST(ImageFit, ShrinksLargePicturesKeepingProportionsAndCentresSmallOnes)
{
    // Expected values are x, y, width, height. For 300x500 the height limits: 400 * 300 / 500 =
    // 240 wide, and (400 - 240) / 2 = 80. Odd gaps round down: (401 - 100) / 2 gives 150.
    const FitCase cases[] = {
        {400, 400, 800, 400, {0, 100, 400, 200}},
        {400, 400, 400, 800, {100, 0, 200, 400}},
        {400, 400, 100, 50, {150, 175, 100, 50}},
        {400, 400, 300, 500, {80, 0, 240, 400}},
        {400, 400, 400, 400, {0, 0, 400, 400}},
        {401, 301, 100, 100, {150, 100, 100, 100}},
    };
    for (const FitCase& c : cases) {
        const float aspect = static_cast<float>(c.imageWidth) / static_cast<float>(c.imageHeight);
        EXPECT_EQ(FitImage(c.areaWidth, c.areaHeight, c.imageWidth, c.imageHeight, aspect), c.expected)
            << c.imageWidth << "x" << c.imageHeight << " in " << c.areaWidth << "x" << c.areaHeight;
    }
}

TEST(ImageFit, NothingIsDrawnIntoAnEmptyAreaOrForNoPicture)
{
    EXPECT_TRUE(FitImage(0, 400, 800, 400, 2.0f).IsEmpty());
    EXPECT_TRUE(FitImage(400, 0, 800, 400, 2.0f).IsEmpty());
    EXPECT_TRUE(FitImage(400, 400, -1, -1, -1.0f).IsEmpty());
    // Scaled to 400 wide, its height would be 0.04 and truncates to 0.
    EXPECT_TRUE(FitImage(400, 400, 10000, 1, 10000.0f).IsEmpty()) << "a sliver thinner than a pixel";
}

}  // namespace

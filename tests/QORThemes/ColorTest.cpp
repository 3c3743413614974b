/*
 * Checks the arithmetic, text form, copying and readable-text choice of theme colours, and the
 * gradient built from two of them. Most expectations sit in tables: a small local struct holds the
 * input with its expected channels, and one loop runs the rows. Results pass through Of into a
 * tuple, so those comparisons look at red, green and blue and leave the colour's index out.
 */
#include "QORThemes/color.h"
#include "QORThemes/readabletext.h"
#include "QORThemes/themegradient.h"

#include <string>

#include <gtest/gtest.h>

namespace qorThemes {
namespace {

using Rgb = std::tuple<int, int, int>;

Rgb Of(const Color& c)
{
    return {c.red, c.green, c.blue};
}

TEST(Color, Arithmetic)
{
    struct ScaleCase {
        Color colour;
        float factor;
        Rgb expected;
    };
    // Channels are cut to whole numbers and held within 0 to 255: 200 * 1.5 = 300 becomes 255, 200
    // * 0.333 = 66.6 becomes 66, and a negative factor gives black.
    for (const ScaleCase& c : {ScaleCase{{200, 100, 0}, 1.5f, {255, 150, 0}},
                               ScaleCase{{200, 100, 0}, 0.333f, {66, 33, 0}},
                               ScaleCase{{200, 100, 1}, -1.0f, {0, 0, 0}},
                               ScaleCase{{30, 0, 200}, 10.0f, {255, 0, 255}}}) {
        Color scaled = c.colour;
        EXPECT_EQ(Of(scaled.Scale(c.factor)), c.expected) << c.factor;
    }

    struct BlendCase {
        Color self, other;
        int alpha;
        Rgb expected;
    };
    // Alpha runs from 0, which keeps the colour, to 255, which gives the other one. For 192 a
    // white channel becomes 255 - 255 * 192 / 255 = 63. An alpha of 256 is out of range and leaves
    // the colour as it was.
    for (const BlendCase& c : {BlendCase{{0, 0, 0}, {255, 255, 255}, 128, {128, 128, 128}},
                               BlendCase{{10, 20, 30}, {200, 100, 50}, 0, {10, 20, 30}},
                               BlendCase{{10, 20, 30}, {200, 100, 50}, 256, {10, 20, 30}},
                               BlendCase{{10, 20, 30}, {200, 100, 50}, 255, {200, 100, 50}},
                               BlendCase{{255, 255, 255}, {0, 0, 0}, 192, {63, 63, 63}}}) {
        EXPECT_EQ(Of(c.self.Blend(c.other, c.alpha)), c.expected) << c.alpha;
    }

    EXPECT_FLOAT_EQ(Color(255, 0, 0).GetBrightness(), 100.0f);
    EXPECT_FLOAT_EQ(Color(51, 51, 51).GetBrightness(), 20.0f);

    ThemeGradient gradient;
    gradient.Set({0, 0, 0}, {255, 255, 255});
    EXPECT_EQ(Of(gradient.GetMidColor()), Rgb(127, 127, 127));
    const ThemeGradient blended = gradient.Blend({255, 0, 0}, 255);
    EXPECT_EQ(Of(blended.start), Rgb(255, 0, 0));
    EXPECT_EQ(Of(blended.finish), Rgb(255, 0, 0));
    gradient.Clear();
    EXPECT_EQ(Of(gradient.finish), Rgb(0, 0, 0));
}

TEST(Color, TextForm)
{
    EXPECT_EQ(Color(10, 11, 255).ToString(), "#0A0BFF");
    EXPECT_EQ(Color().ToString(), "#000000");
    EXPECT_EQ(Color(255, 255, 255).ToString(), "#FFFFFF");

    struct ReadCase {
        std::string text;
        Rgb expected;
    };
    // The digits after # are read as one hexadecimal number up to the first other character, and
    // its low 24 bits are the colour: #FF is blue alone, and #1FFEEDD loses its leading 1. Nine
    // digits, or text that does not begin with #, give black.
    for (const ReadCase& c : {ReadCase{"#ff8000", {255, 128, 0}}, ReadCase{"#FF", {0, 0, 255}},
                              ReadCase{"#12345678", {0x34, 0x56, 0x78}}, ReadCase{"#12zz", {0, 0, 0x12}},
                              ReadCase{"#abcdef", {0xAB, 0xCD, 0xEF}}, ReadCase{"#ABCDEF", {0xAB, 0xCD, 0xEF}},
                              ReadCase{"# FF0000", {255, 0, 0}}, ReadCase{"#1FFEEDD", {255, 238, 221}},
                              ReadCase{" #FF0000", {0, 0, 0}}, ReadCase{"#", {0, 0, 0}},
                              ReadCase{"#G00000", {0, 0, 0}}, ReadCase{"FF8000", {0, 0, 0}},
                              ReadCase{"#123456789", {0, 0, 0}}, ReadCase{"", {0, 0, 0}}}) {
        // Starts from a colour that no row expects, so unreadable text has to set black and cannot
        // pass by leaving the old value.
        Color colour(9, 9, 9);
        colour.FromString(c.text);
        EXPECT_EQ(Of(colour), c.expected) << c.text;
    }
}

TEST(Color, ThePositionIsNotPartOfTheValue)
{
    Color registered(1, 2, 3);
    registered.index = 7;
    const Color copy(registered);
    EXPECT_EQ(copy.index, 0) << "a copy is a plain colour";
    registered = Color(4, 5, 6);
    EXPECT_EQ(registered.index, 7) << "an assigned compare colour keeps its place";
    EXPECT_EQ(registered, Color(4, 5, 6));
}

// A text colour the program picks for a background keeps the theme's own
// where it reads, else takes black or white, whichever reads better (one of
// the two always reads).
TEST(Color, ReadableTextOn)
{
    const struct {
        Color background;
        Color preferred;
        Rgb expected;
    } cases[] = {
        {Color(0xDA, 0xAF, 0x55), Color(255, 255, 255), {0, 0, 0}},        // white on gold, 2.05 : 1
        {Color(0x3B, 0x42, 0x45), Color(0x0F, 0x14, 0x15), {255, 255, 255}},  // a dark tick on a dark box
        {Color(0x20, 0x20, 0x20), Color(0x60, 0x60, 0x60), {255, 255, 255}},
        {Color(0x30, 0x74, 0x95), Color(0, 0, 0), {255, 255, 255}},
        {Color(0xE5, 0xEB, 0xF4), Color(0, 0, 0), {0, 0, 0}},                // black reads: kept
        {Color(0x60, 0x60, 0x60), Color(255, 255, 255), {255, 255, 255}},  // 6.3 : 1, kept
        {Color(0x77, 0x77, 0x77), Color(0x80, 0x80, 0x80), {0, 0, 0}},      // black 4.7, white 4.5: black
    };
    for (const auto& c : cases)
        EXPECT_EQ(Of(ReadableTextOn(c.background, c.preferred)), c.expected) << c.background.ToString();
    // Contrast is (lighter + 0.05) / (darker + 0.05), so black on white is 1.05 / 0.05 = 21. A
    // background's ratios to black and to white multiply to 21, so the better one is at least
    // 4.58.
    EXPECT_NEAR(ContrastRatio(Color(0, 0, 0), Color(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Color(0xDA, 0xAF, 0x55), Color(255, 255, 255)), 2.05, 0.01);
}

}  // namespace
}  // namespace qorThemes

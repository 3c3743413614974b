/*
 * Checks that a set of compare colours keeps its position list right through building, copying,
 * assigning, moving and reading from a theme. The list holds pointers to the object's own members,
 * and each colour carries its position as index, so a copy has to build its own list instead of
 * taking over the source's pointers. One helper checks this numbering, and the tests add the
 * values.
 */
#include <memory>

#include <gtest/gtest.h>

#include "QORThemes/theme.h"
#include "ThemeFixtures.h"

namespace qorThemes {
namespace {

void ExpectNumberedInPlace(const CompareColors& colors)
{
    ASSERT_EQ(colors.colors.size(), 20u);
    ASSERT_EQ(colors.pairs.size(), 9u);
    // 20 single colours and 9 pairs of two colours make 20 + 2 * 9 = 38 places.
    ASSERT_EQ(colors.colorList.size(), 38u);
    for (size_t position = 0; position < colors.colorList.size(); ++position)
        EXPECT_EQ(colors.colorList[position]->index, static_cast<int>(position));
    EXPECT_EQ(colors.colorList[32], &colors.folderNavigationPair.background);
    EXPECT_EQ(colors.folderNavigationPair.background.index, 32);
    // The last place belongs to a single colour although the last pair sits before it, so the list
    // does not simply put the pairs after the singles.
    EXPECT_EQ(colors.folderStcd.index, 37);
    EXPECT_EQ(colors.textDifferencePair.foreground.index, 7);
    EXPECT_EQ(colors.textDifferencePair.background.index, 8);
    EXPECT_EQ(colors.colors.front().second, "ID_TEXT_ACTIVE_LINE");
    EXPECT_EQ(colors.pairs.back().second, "ID_FOLDER_NAVIGATION_PAIR");
}

TEST(CompareColors, EveryColourKnowsItsPlaceAfterCopyAndAssignment)
{
    const CompareColors built;
    ExpectNumberedInPlace(built);
    EXPECT_EQ(built.folderStcd, Color(0, 0, 0));
    EXPECT_TRUE(built.textCompareFont.IsDefault());

    auto source = std::make_unique<CompareColors>();
    source->folderStcd = Color(1, 2, 3);
    source->folderNavigationPair.background = Color(4, 5, 6);
    const CompareColors copy(*source);
    CompareColors assigned;
    assigned = *source;
    // Moving comes last because it may empty the source. The source is then destroyed before the
    // checks, so a list that still pointed into it would not show the right addresses.
    CompareColors moved(std::move(*source));
    source.reset();
    const CompareColors* const made[] = {&copy, &assigned, &moved};
    for (const CompareColors* colors : made) {
        ExpectNumberedInPlace(*colors);
        EXPECT_EQ(*colors->colorList[37], Color(1, 2, 3)) << "the list points into its own object";
        EXPECT_EQ(*colors->colorList[32], Color(4, 5, 6));
    }
}

TEST(CompareColors, IdsOfTheOtherKindChangeNothing)
{
    Theme theme;
    ASSERT_TRUE(theme.LoadFromXmlText(ReadThemeFixture("compare.bn-theme")));
    const CompareColors& read = theme.compareColors;
    EXPECT_EQ(read.textMatchPair, ColorBgFg()) << "a Color element does not reach a pair";
    EXPECT_EQ(read.folderStcd, Color(0x12, 0x34, 0x56)) << "a ColorPair element does not reach a colour";
    EXPECT_EQ(read.folderNavigationPair.foreground, Color(1, 2, 3));
    EXPECT_EQ(read.folderNavigationPair.background, Color(4, 5, 6));
    EXPECT_EQ(read.folderNavigationPair.background.index, 32) << "reading keeps the places";
    EXPECT_TRUE(read.textCompareFont.IsDefault());
    EXPECT_EQ(read.binaryCompareFont.face, "Mono");
    EXPECT_EQ(read.binaryCompareFont.size, 9);
    EXPECT_TRUE(read.binaryCompareFont.bold);

    CompareColors changed = read;
    EXPECT_EQ(changed, read);
    // Changing one half of one pair must be enough to make two sets unequal.
    changed.textMatchPair.background = Color(9, 9, 9);
    EXPECT_NE(changed, read);
}

}  // namespace
}  // namespace qorThemes

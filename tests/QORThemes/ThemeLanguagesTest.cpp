/*
 * Checks the language part of a theme: how category names map to group numbers, how languages and
 * their groups are read and written, and how they are copied. A category picks a slot in a
 * language's `groups`, and that list grows only as far as the highest slot used, with the gaps
 * marked as not present. Reading also builds an index that follows the host's language names, so
 * these must be set before a theme is loaded.
 */
#include <gtest/gtest.h>

#include "QORThemes/theme.h"
#include "QORThemes/themehost.h"
#include "ThemeFixtures.h"

namespace qorThemes {
namespace {

TEST(ThemeLanguages, CategoriesNameGroups)
{
    struct Case {
        const char* category;
        int index;
    };
    // Five names have fixed slots, and "Color Group n" goes to n + 4 for n from 1 to 20, so 7
    // gives 11. Spaces before the number and letters after it are allowed: "  3rd" reads as 3 and
    // gives 7. Everything else falls back to 0. The very long number is 2 to the power of 64 plus
    // 5, which would pass for group 5 if it were allowed to wrap.
    for (const Case& c : {Case{"Text", 0}, Case{"Comments", 1}, Case{"Alternate Block Comments", 2},
                          Case{"Strings", 3}, Case{"Numbers", 4}, Case{"Color Group 1", 5}, Case{"Color Group 7", 11},
                          Case{"Color Group 20", 24}, Case{"Color Group  3rd", 7}, Case{"Color Group 0", 0},
                          Case{"Color Group 21", 0}, Case{"Color Group -1", 0},
                          Case{"Color Group 18446744073709551621", 0}, Case{"Color Group ", 0},
                          Case{"Color Group7", 0}, Case{"numbers", 0}, Case{"Keywords", 0}, Case{"", 0}}) {
        EXPECT_EQ(ThemeLanguage::GroupIndex(c.category), c.index) << c.category;
    }
    // The 25 slots are the five named groups and the twenty numbered ones, and each must survive
    // the way to its name and back.
    for (int index = 0; index < 25; ++index)
        EXPECT_EQ(ThemeLanguage::GroupIndex(ThemeLanguage::GroupCategory(index)), index);
    EXPECT_EQ(FontStyleName(0), "Normal");
    EXPECT_EQ(FontStyleName(3), "Underline");
    // Only 0 to 3 have names; numbers on either side give an empty text.
    EXPECT_EQ(FontStyleName(4), "");
    EXPECT_EQ(FontStyleName(-1), "");
}

TEST(ThemeLanguages, ReadsGroupsDefaultsAndTheIndex)
{
    GetThemeHost().languageNames = {"Python", "C++", "Java", "Default"};
    Theme theme;
    ASSERT_TRUE(theme.LoadFromXmlText(ReadThemeFixture("languages.bn-theme")));
    // The index is already built, so the shared host can be cleared at once and the checks below
    // still hold.
    GetThemeHost().languageNames.clear();
    const ThemeLanguages& languages = theme.languages;

    ASSERT_NE(languages.defaultLanguage, nullptr);
    ASSERT_EQ(languages.defaultLanguage->groups.size(), 4u) << "the second \"Default\" replaces the first";
    // Slot 3 was named and slot 0 was not, so slot 0 exists only as a filler.
    EXPECT_FALSE(languages.defaultLanguage->groups[0].present);
    EXPECT_EQ(languages.defaultLanguage->groups[3].colors.foreground, Color(0x55, 0x55, 0x55));

    ASSERT_EQ(languages.languageList.size(), 3u) << "same-named languages are all kept";
    const ThemeLanguage& cpp = *languages.languageList[0];
    // The one category named is "Color Group 7", slot 11, which makes the list 12 long with eleven
    // fillers before it.
    ASSERT_EQ(cpp.groups.size(), 12u);
    for (size_t index = 0; index < 11; ++index)
        EXPECT_FALSE(cpp.groups[index].present) << index;
    EXPECT_TRUE(cpp.groups[11].present);
    EXPECT_FALSE(cpp.groups[11].colors.isAuto);
    EXPECT_EQ(cpp.groups[11].colors.background, Color(0, 255, 0));

    const ThemeLanguage& python = *languages.languageList[1];
    ASSERT_EQ(python.groups.size(), 5u);
    EXPECT_EQ(python.groups[0].colors.foreground, Color(10, 11, 12)) << "an unknown category lands on \"Text\"";
    EXPECT_EQ(python.groups[1].colors.foreground, Color(1, 2, 3));
    EXPECT_EQ(python.groups[1].fontStyle, 1) << "the style keeps the colours; Bold is looked for before Italic";
    EXPECT_TRUE(python.groups[1].colors.isAuto);
    EXPECT_EQ(python.groups[2].fontStyle, 0) << "lower-case bold is Normal";
    EXPECT_EQ(python.groups[3].fontStyle, 1);
    EXPECT_EQ(python.groups[3].colors.foreground, Color(0, 0, 0)) << "a style alone makes a black group";
    EXPECT_TRUE(python.groups[3].colors.isAuto);
    EXPECT_EQ(python.groups[4].fontStyle, 0) << "Normal is looked for first";

    // One entry for each host name, in the host's order and not in the file's. Java has no
    // language in the file, so its place stays null and does not shift the others.
    ASSERT_EQ(languages.languagesByLibraryOrder.size(), 4u);
    EXPECT_EQ(languages.languagesByLibraryOrder[0], &python);
    EXPECT_EQ(languages.languagesByLibraryOrder[1], &cpp) << "the first of a name";
    EXPECT_EQ(languages.languagesByLibraryOrder[2], nullptr);
    EXPECT_EQ(languages.languagesByLibraryOrder[3], nullptr) << "the default language is never indexed";

    const std::string written = theme.SaveToXmlText();
    // The fillers in slots 0 to 10 must not be written, or they would come back as real black
    // groups.
    EXPECT_NE(written.find("<Language Name=\"C++\">\n"
                           "      <ColorPair Category=\"Color Group 7\" Foreground=\"#FF0000\" Background=\"#00FF00\" "
                           "Auto=\"false\"/>\n"
                           "      <FontStyle Category=\"Color Group 7\">Normal</FontStyle>\n"
                           "    </Language>"),
              std::string::npos)
        << "only the present group is written\n"
        << written;
    EXPECT_LT(written.find("Name=\"C++\""), written.find("Name=\"Default\"")) << "the default language is written last";
}

TEST(ThemeLanguages, CopiesAreDeepAndAssignmentsLeaveNothingShared)
{
    Theme theme;
    ASSERT_TRUE(theme.LoadFromXmlText(ReadThemeFixture("languages.bn-theme")));
    ThemeLanguages copy(theme.languages);
    EXPECT_EQ(copy, theme.languages);
    // Equal content at a different address: the copy owns its languages.
    EXPECT_NE(copy.languageList[0].get(), theme.languages.languageList[0].get());
    // A change made through the copy must leave the source alone, which shows in the two no longer
    // being equal.
    copy.languageList[0]->groups[11].fontStyle = 2;
    EXPECT_NE(copy, theme.languages);

    ThemeLanguages assigned;
    {
        // The source ends with this block. If the assignment had kept any of its pointers, the
        // comparison below would read freed memory.
        const ThemeLanguages source(theme.languages);
        assigned = source;
    }
    EXPECT_EQ(assigned, theme.languages) << "read after the source is gone";
    // The default language is held apart from the list, so this checks that equality looks at it
    // too.
    assigned.defaultLanguage.reset();
    EXPECT_NE(assigned, theme.languages);
}

}  // namespace
}  // namespace qorThemes

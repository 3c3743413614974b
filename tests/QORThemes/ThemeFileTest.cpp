/*
 * Checks how theme texts are read and written: what is refused, what is tolerated, and whether a
 * written theme reads back the same. Fixture files or texts built in place go through
 * `LoadFromXmlText` into a `Theme`, and `SaveToXmlText` supplies the text to compare. The last
 * test also changes the theme host, which is shared by the process, and sets its values back
 * before it ends.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QORThemes/theme.h"
#include "QORThemes/themehost.h"
#include "ThemeFixtures.h"

namespace qorThemes {
namespace {

TEST(ThemeFile, TextsThatAreNotThemesAreRefusedAndChangeNothing)
{
    // The texts cover a wrong root name, a root in the wrong case, nothing at all, unclosed
    // elements, plain words, and a declaration without a root.
    for (const std::string& text :
         {ReadThemeFixture("wrong-root.bn-theme"), ReadThemeFixture("root-case.bn-theme"), std::string(),
          std::string("<BNTheme><Window>"), std::string("not xml at all"), std::string("<?xml version=\"1.0\"?>")}) {
        // A new theme for each text, so the white colour and the unset `loaded` flag can only be
        // the construction values.
        Theme theme;
        EXPECT_FALSE(theme.LoadFromXmlText(text)) << text;
        EXPECT_EQ(theme.windowColors.buttonText.color, Color(255, 255, 255));
        EXPECT_FALSE(theme.windowColors.buttonText.loaded);
    }
    Theme bare;
    // The root element alone makes a theme; every section may be left out.
    EXPECT_TRUE(bare.LoadFromXmlText("<BNTheme><!-- nothing --></BNTheme>"));
    EXPECT_EQ(bare.windowColors.matchedStringText, ColorBgFg()) << "no sections: construction values";
    EXPECT_FALSE(bare.ReadXml(nullptr));
}

TEST(ThemeFile, TypographicQuotesReadAsAsciiQuotes)
{
    Theme typed, plain;
    ASSERT_TRUE(typed.LoadFromXmlText(ReadThemeFixture("typographic-quotes.bn-theme")));
    ASSERT_TRUE(plain.LoadFromXmlText(ReadThemeFixture("ascii-quotes.bn-theme")));
    EXPECT_EQ(typed.windowColors.buttonText.color, Color(0x10, 0x20, 0x30));
    EXPECT_EQ(typed.windowColors.statusbarGradient.finish, Color(4, 5, 6));
    // Comparing the saved texts covers every written value, not just the two checked above.
    EXPECT_EQ(typed.SaveToXmlText(), plain.SaveToXmlText());
}

TEST(ThemeFile, OutsideTextIsReadWithoutReachingOutOrGrowing)
{
    // Were the DTD loaded, the colour would take its default value; were the
    // entity loaded, the style would be Bold.
    const std::string external = "<?xml version=\"1.0\"?>\n"
                                 "<!DOCTYPE BNTheme SYSTEM \"file://" OLVEX_TEST_DATA_DIR "/QORThemes/external.dtd\" [\n"
                                 "  <!ENTITY style SYSTEM \"file://" OLVEX_TEST_DATA_DIR "/QORThemes/entity.txt\">\n"
                                 "]>\n"
                                 "<BNTheme><Window><Color ID=\"ID_BUTTON_TEXT\"/></Window>"
                                 "<Languages><Language Name=\"C\"><FontStyle Category=\"Text\">&style;</FontStyle>"
                                 "</Language></Languages></BNTheme>";
    Theme theme;
    // The document type does not get the text refused: the theme loads, and the references that
    // point outside add nothing.
    ASSERT_TRUE(theme.LoadFromXmlText(external));
    ASSERT_EQ(theme.languages.languageList.size(), 1u);
    // Without the entity's text the style is empty, which reads as Normal, 0.
    EXPECT_EQ(theme.languages.languageList[0]->groups.at(0).fontStyle, 0) << "external entities are not loaded";
    EXPECT_EQ(theme.windowColors.buttonText.color, Color(255, 255, 255)) << "the external DTD is not read";

    // Each level repeats the one before ten times, so `&a9;` stands for a thousand million copies
    // of `a0` in a text that is itself small. The size cap can't catch this one; the parser's
    // limit on expansion has to.
    std::string laughs = "<!DOCTYPE BNTheme [<!ENTITY a0 \"hahahahahahahaha\">";
    for (int level = 1; level < 10; ++level) {
        const std::string previous = "&a" + std::to_string(level - 1) + ";";
        laughs += "<!ENTITY a" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += previous;
        laughs += "\">";
    }
    laughs += "]><BNTheme><Languages><Language Name=\"&a9;\"/></Languages></BNTheme>";
    EXPECT_FALSE(Theme().LoadFromXmlText(laughs)) << "entities that multiply the text are refused";

    std::string big = "<BNTheme><Window><Color ID=\"ID_BUTTON_TEXT\" Value=\"#010203\"/></Window><!--";
    // The padding goes inside an XML comment, so the text would be well formed. Only its size, one
    // past the cap even before the closing tags, is left as a reason to refuse it.
    big.resize(kMaxThemeTextSize + 1, ' ');
    big += "--></BNTheme>";
    EXPECT_FALSE(Theme().LoadFromXmlText(big)) << "texts above the cap are refused unread";
}

TEST(ThemeFile, WrittenThemesReadBackEqualUnderEveryHostKind)
{
    // The names must be in place before reading, because the index in library order is built from
    // them at that time.
    GetThemeHost().languageNames = {"C++"};
    Theme original;
    ASSERT_TRUE(original.LoadFromXmlText(ReadThemeFixture("window-entries.bn-theme")));
    ASSERT_TRUE(original.LoadFromXmlText(ReadThemeFixture("languages.bn-theme")));
    ASSERT_TRUE(original.LoadFromXmlText(ReadThemeFixture("compare.bn-theme")));
    // The ampersand, the angle brackets and the quotes must be escaped on writing, or the text
    // would not parse again.
    original.windowColors.dockableWindowFont.face = "Sans & <Mono> \"Book\"";
    original.windowColors.dockableWindowFont.size = 9;
    original.compareColors.textCompareFont.face = "Courier";
    original.compareColors.textCompareFont.size = 10;
    original.compareColors.textCompareFont.underline = true;
    original.editorColors.activeLineColoring = true;

    const std::string written = original.SaveToXmlText();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(written.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BNTheme>\n  <Window>\n", 0), 0u) << written;
    EXPECT_EQ(written.find('\r'), std::string::npos);
    EXPECT_EQ(written.find("Category=\"Toolbars\""), std::string::npos) << "no categories on window colours";

    std::vector<std::string> ids;
    // `<Color ID="` is 11 characters long, so the ID starts at `at + 11` and runs to the next
    // quote. For `<Color ID="ID_X"` at 0, that is 4 characters from 11. The loop stops at the
    // first match past the window section, and also when there is no match, since `npos` is the
    // largest value.
    for (size_t at = written.find("<Color ID=\""); at < written.find("</Window>");
         at = written.find("<Color ID=\"", at + 1))
        ids.push_back(written.substr(at + 11, written.find('"', at + 11) - at - 11));
    ASSERT_EQ(ids.size(), 58u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "window colours are written in ID order";

    Theme reread;
    ASSERT_TRUE(reread.LoadFromXmlText(written));
    // Every colour and gradient must be in the written text, including those that no fixture had
    // set.
    for (const auto& [id, color] : reread.windowColors.colorsById)
        EXPECT_TRUE(color->loaded) << id;
    for (const auto& [id, gradient] : reread.windowColors.gradientsById)
        EXPECT_TRUE(gradient->loaded) << id;
    EXPECT_EQ(reread.windowColors.dockableWindowFont.face, "Sans & <Mono> \"Book\"");
    EXPECT_EQ(reread.compareColors.textCompareFont, original.compareColors.textCompareFont);
    ASSERT_EQ(reread.languages.languagesByLibraryOrder.size(), 1u);
    // The index holds plain pointers, which must lead into this theme's own list.
    EXPECT_EQ(reread.languages.languagesByLibraryOrder[0], reread.languages.languageList[0].get());
    const int saved = GetThemeHost().kind;
    // Comparing themes may depend on the kind of host, so equality is checked under each of the
    // four kinds.
    for (int kind = 0; kind <= 3; ++kind) {
        GetThemeHost().kind = kind;
        EXPECT_EQ(reread, original) << kind;
    }
    GetThemeHost().kind = saved;
    GetThemeHost().languageNames.clear();
    // The host's names are cleared by now, so the written text does not depend on them.
    EXPECT_EQ(reread.SaveToXmlText(), written);
}

}  // namespace
}  // namespace qorThemes

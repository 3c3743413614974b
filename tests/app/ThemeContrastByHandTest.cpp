// Every theme as a person reads it: chosen from the View menu, each control
// of the main frame and of the windows opened over it that shows a text draws
// it in the theme's colours, on the theme's background where the theme gives
// the control one, and so that it stands out from that background as much as
// body text must (4.5 : 1), measured on the pixels the screen shows. Where a
// theme's own pair stands out less, the drawn pair must stand out nearly as
// much as the theme's; such pairs are listed in the test's output.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Person.h"
#include "tests/support/ThemeContrast.h"
#include "tests/support/WindowsOverFrame.h"

namespace {

using olvex::test::ChooseTheme;
using olvex::test::Person;
using olvex::test::ThemeNames;
using olvex::test::UnreadIn;

TEST(ThemeContrastByHand, EveryTextOfTheFrameReadsInEveryTheme)
{
    Person person;
    // Text in the fields, two paths in the list, one of them selected.
    person.TypeInto(person.FieldAfter("Olvex", "Find what:"), "report");
    for (const std::string& path : {olvex::test::Home(), olvex::test::SettingsFolder()}) {
        person.TypeInto(person.FieldAfter("Olvex", "Find where:"), path);
        person.Key("Return");
    }
    std::string unread;
    for (const std::string& theme : ThemeNames()) {
        ChooseTheme(person, theme);
        unread += UnreadIn(person, "Olvex", theme);
    }
    EXPECT_EQ(unread, "");
}

// A menu opened after a switch of theme shows every item: a closed menu
// kept its items' sizes under the theme before, and a desktop-coloured menu
// opened after a painted one came up too short, scrolled, its items out of
// reach.
TEST(ThemeContrastByHand, EveryMenuOpensWholeAfterASwitchOfTheme)
{
    Person person;
    const std::vector<wxString> menus = {"File", "Mode", "View", "Advanced", "Help"};
    const auto openEach = [&](const std::string& theme) {
        std::string cut;
        for (const wxString& menu : menus) {
            person.ChooseMenu({menu});
            person.WaitForPopup();
            const wxString hidden = person.ItemsOutOfSight();
            if (!hidden.empty())
                cut += theme + ", " + menu.utf8_string() + ":\n" + hidden.utf8_string() + person.Screenshot(
                    "ThemeContrastByHand-menu-" + theme + "-" + menu.utf8_string()) + "\n";
            person.Key("Escape");
        }
        return cut;
    };
    std::string cut = openEach("the start's");
    for (const std::string theme : {"Classic", "Charcoal", "Classic", "Modern Light"}) {
        ChooseTheme(person, theme);
        cut += openEach(theme);
    }
    EXPECT_EQ(cut, "");
}

// Each window is opened in every theme, read, and closed again.
void ExpectReadableInEveryTheme(const wxString& title)
{
    const olvex::test::OverFrame& window = olvex::test::WindowOverTheFrame(title);
    Person person;
    std::string unread;
    for (const std::string& theme : ThemeNames()) {
        ChooseTheme(person, theme);
        window.open(person);
        ASSERT_TRUE(person.WaitForWindow(window.title)) << person.Screenshot("ThemeContrastByHand-no-window");
        unread += UnreadIn(person, window.title, theme);
        person.Key(window.closeKey);
        ASSERT_TRUE(person.WaitUntilGone(window.title)) << person.Screenshot("ThemeContrastByHand-still-open");
    }
    EXPECT_EQ(unread, "");
}

TEST(DialogContrastByHand, TheAccountManagerReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Account Manager");
}

TEST(DialogContrastByHand, TheBrowserReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Browser");
}

TEST(DialogContrastByHand, TheRemoteFileDialogReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("FTP Open");
}

TEST(DialogContrastByHand, TheEncodingDialogReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Set encoding");
}

TEST(DialogContrastByHand, TheThemeManagerReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Manage Themes");
}

}  // namespace

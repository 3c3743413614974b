// Every theme as a person reads it: chosen from the View menu, each control
// of the main frame and of the windows opened over it that shows a text draws
// it in the theme's colours, on the theme's background where the theme gives
// the control one, and so that it stands out from that background as much as
// body text must (4.5 : 1), measured on the pixels the screen shows. Where a
// theme's own pair stands out less, the drawn pair must stand out nearly as
// much as the theme's; such pairs are listed in the test's output.

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include "QORThemes/theme_library.h"
#include "app/frame/main.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/support/Contrast.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/ThemeContrast.h"
#include "tests/support/WindowsOverFrame.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"

namespace {

using olvex::test::ChooseTheme;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::ThemeNames;
using olvex::test::UnreadIn;

// The frame's labels, buttons, check marks, fields, tabs and headers.
constexpr size_t kFrameTexts = 32;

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
        unread += UnreadIn(person, "Olvex", theme, kFrameTexts);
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

// The text a person types into "Find what" reads on the field at the start
// (in the default theme) and after switches of theme, before any search.
TEST(ThemeContrastByHand, TheTextTypedInFindWhatReadsAtTheStartAndAfterASwitch)
{
    Person person;
    std::string faint;
    for (const std::string theme : {"", "Charcoal", "Slate"}) {
        if (!theme.empty())
            ChooseTheme(person, theme);
        // Into the field from another, as a person comes to it.
        person.Click(person.FieldAfter("Olvex", "Find where:"));
        const olvex::test::Spot field = person.FieldAfter("Olvex", "Find what:");
        person.TypeInto(field, "report");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        OnMain([] {});
        // Clear of the field's frame.
        wxRect inside = field.rect;
        inside.Deflate(3);
        const olvex::test::DrawnPair pair =
            olvex::test::DrawnPairIn(person.Pixels(inside), wxRect(inside.GetSize()));
        if (pair.Ratio() < 4.5)
            faint += (theme.empty() ? std::string("at the start") : theme) + ": " +
                     pair.ink.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + " on " +
                     pair.background.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + ", " +
                     std::to_string(pair.Ratio()) + ", " + person.Screenshot("ThemeContrastByHand-Find-what") + "\n";
    }
    EXPECT_EQ(faint, "");
}

OLVEX_BEFORE_START(ThemeContrastByHand, TheDuplicatesListTakesClassicsRowColours)
{
    // Two files of one size, and the program in duplicates mode.
    olvex::test::WriteTextFile(home + "/dups/a.txt", "alpha from a\n");
    olvex::test::WriteTextFile(home + "/dups/b.txt", "bravo from b\n");
    olvex::test::WriteTextFile(home + "/.config/Qorsoft/Olvex/ov.conf_vol", "[Settings]\nConfig Version=5\nmode=1\n");
}

// A duplicates list shown in a colour theme, switched to Classic: its rows
// take the desktop's colours, and their text reads on them.
TEST(ThemeContrastByHand, TheDuplicatesListTakesClassicsRowColours)
{
    Person person;
    ChooseTheme(person, "Charcoal");
    person.Click(person.Where([] {
        return olvex::test::MainFrame()->GetFinderSetup()->GetFDSetup()->FindWindow(FDSetup::ID_PATH_ENTRY);
    }));
    person.Type(olvex::test::Home() + "/dups");
    person.Key("Return");
    for (const wxString choice : {"Name", "Size"})
        person.Click("Olvex", choice);
    person.Click("Olvex", "Start");
    ASSERT_TRUE(olvex::test::Eventually(std::function<bool()>([] {
        return !olvex::test::MainFrame()->IsSearchRunning() &&
               olvex::test::MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
    }))) << person.Screenshot("ThemeContrastByHand-no-duplicates");
    const auto rowPair = [&](const wxString& name) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        OnMain([] {});
        const olvex::test::Spot row = person.Find("Olvex", name);
        return olvex::test::DrawnPairIn(person.Pixels(row.rect), wxRect(row.rect.GetSize()));
    };
    const auto hex = [](const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); };
    std::vector<std::string> charcoal;
    for (const wxString name : {"a.txt", "b.txt"})
        charcoal.push_back(hex(rowPair(name).background));

    ChooseTheme(person, "Classic");
    const std::string shot = person.Screenshot("ThemeContrastByHand-duplicates-Classic");
    std::string wrong;
    for (const wxString name : {"a.txt", "b.txt"}) {
        const olvex::test::DrawnPair pair = rowPair(name);
        const std::string line = name.utf8_string() + ": " + hex(pair.ink) + " on " + hex(pair.background) + "\n";
        if (pair.Ratio() < 4.5 || std::find(charcoal.begin(), charcoal.end(), hex(pair.background)) != charcoal.end())
            wrong += line;
    }
    EXPECT_EQ(wrong, "") << "Charcoal's rows were " << charcoal.front() << " and " << charcoal.back() << ", " << shot;
}

// Each window is opened in every theme, read, and closed again; in each it
// shows at least `leastTexts` texts to read.
void ExpectReadableInEveryTheme(const wxString& title, size_t leastTexts)
{
    const olvex::test::OverFrame& window = olvex::test::WindowOverTheFrame(title);
    Person person;
    std::string unread;
    for (const std::string& theme : ThemeNames()) {
        ChooseTheme(person, theme);
        window.open(person);
        ASSERT_TRUE(person.WaitForWindow(window.title)) << person.Screenshot("ThemeContrastByHand-no-window");
        unread += UnreadIn(person, window.title, theme, leastTexts);
        person.Key(window.closeKey);
        ASSERT_TRUE(person.WaitUntilGone(window.title)) << person.Screenshot("ThemeContrastByHand-still-open");
    }
    EXPECT_EQ(unread, "");
}

TEST(DialogContrastByHand, TheAccountManagerReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Account Manager", 5);
}

TEST(DialogContrastByHand, TheBrowserReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Browser", 3);
}

TEST(DialogContrastByHand, TheRemoteFileDialogReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("FTP Open", 3);
}

TEST(DialogContrastByHand, TheEncodingDialogReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Set encoding", 2);
}

TEST(DialogContrastByHand, TheThemeManagerReadsInEveryTheme)
{
    ExpectReadableInEveryTheme("Manage Themes", 20);
}

// The share of the frame's pixels outside the window over it that differ
// between the two pictures of the frame.
double ChangedAround(const wxImage& before, const wxImage& after, const wxRect& over)
{
    long changed = 0;
    long pixels = 0;
    for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x) {
            if (over.Contains(x, y))
                continue;
            ++pixels;
            changed += before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                       before.GetBlue(x, y) != after.GetBlue(x, y);
        }
    return pixels == 0 ? 1 : static_cast<double>(changed) / pixels;
}

// Manage Themes opened under the desktop's colours shows the first listed
// theme (the window edits themes, and "Classic" is none), and Esc closes it
// as Cancel does: back to the desktop's colours, the frame painted as before.
TEST(ThemeManagerByHand, OpenedUnderClassicEscReturnsTheFrameToTheDesktopsColours)
{
    Person person;
    ChooseTheme(person, "Classic");
    const wxRect client = OnMain<wxRect>([] {
        ovMain* main = olvex::test::MainFrame();
        return wxRect(main->ClientToScreen(wxPoint(0, 0)), main->GetClientSize());
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const wxImage before = person.Pixels(client);
    const auto currentTheme = [] {
        return OnMain<std::string>([] { return (*qorThemes::ThemeLibrary::Get()->GetCurrentIterator())->name; });
    };

    const olvex::test::OverFrame& manager = olvex::test::WindowOverTheFrame("Manage Themes");
    manager.open(person);
    ASSERT_TRUE(person.WaitForWindow(manager.title));
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    OnMain([] {});
    EXPECT_NE(currentTheme(), "Classic") << person.Screenshot("ThemeManagerByHand-over-Classic");
    // The manager's window and the window manager's frame around it.
    wxRect over = OnMain<wxRect>([&] { return olvex::test::ShownTopLevel(manager.title)->GetScreenRect(); });
    over.Inflate(40);
    over.Offset(-client.GetPosition());
    const double shown = ChangedAround(before, person.Pixels(client), over);
    EXPECT_GE(shown, 0.3) << "the frame did not show the theme being edited";

    person.Key("Escape");
    EXPECT_TRUE(person.WaitUntilGone(manager.title)) << person.Screenshot("ThemeManagerByHand-Esc");
    EXPECT_EQ(currentTheme(), "Classic");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    OnMain([] {});
    const std::string shot = person.Screenshot("ThemeManagerByHand-after-Esc");
    // Back in the desktop's colours the frame may differ from before in a
    // focus mark or a relaid strip; kept in a theme, it differs nearly whole.
    EXPECT_LE(ChangedAround(before, person.Pixels(client), over), 0.1)
        << "the frame kept the theme shown while Manage Themes was open (" << shown << " of it changed then): " << shot;
}

}  // namespace

// The themed popup menus as a person sees them: a gutter down the left of
// the menu for the marks, its edge a line in the theme's separator colour,
// and every item's text after it.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedrawing.h"
#include "tests/support/Contrast.h"
#include "tests/support/Person.h"
#include "tests/support/ThemeContrast.h"

namespace {

using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::Spot;

struct MenuColours {
    wxColour background;
    wxColour separator;
    wxColour checkedBox;
    int scale = 100;
};

MenuColours CurrentMenuColours()
{
    return OnMain<MenuColours>([] {
        const qorThemes::WindowColors& colours = qorThemes::GetCurrentThemeOrDefault()->windowColors;
        return MenuColours{qorThemes::ToWxColour(colours.menuBackground.color),
                           qorThemes::ToWxColour(colours.menuSeparator.color),
                           qorThemes::ToWxColour(colours.menuItemCheckedBackground.color),
                           qorThemes::GetDpiScalePercent()};
    });
}

bool Near(const wxColour& a, const wxColour& b, int by = 12)
{
    return std::abs(a.Red() - b.Red()) <= by && std::abs(a.Green() - b.Green()) <= by &&
           std::abs(a.Blue() - b.Blue()) <= by;
}

wxColour At(const wxImage& picture, int x, int y)
{
    return wxColour(picture.GetRed(x, y), picture.GetGreen(x, y), picture.GetBlue(x, y));
}

// The popped-up menu that holds `entry`, pictured, with the entry's rows in
// the picture's coordinates.
struct ShownMenu {
    wxImage picture;
    wxRect entry;
};

ShownMenu Picture(const Person& person, const wxString& entry)
{
    const Spot item = person.PopupEntry(entry);
    EXPECT_TRUE(item.Found()) << "no entry " << entry << " in the menu";
    for (const wxRect& popup : person.ShownPopups())
        if (popup.Contains(item.rect))
            return {person.Pixels(popup), wxRect(item.rect.GetPosition() - popup.GetPosition(), item.rect.GetSize())};
    ADD_FAILURE() << "no menu window holds " << entry;
    return {};
}

// Where, along the middle of `row`, the menu's own background starts after
// its frame: the left edge of the items.
int ItemsLeft(const ShownMenu& menu, const MenuColours& colours)
{
    const int y = menu.entry.y + menu.entry.height / 2;
    for (int x = 0; x < menu.picture.GetWidth() / 2; ++x)
        if (Near(At(menu.picture, x, y), colours.background))
            return x;
    return -1;
}

// The columns inside the menu's frame, left of the text, that hold the
// separator colour down more than half the menu's height (a mark's box
// covers it on its row): the gutter's edge.
std::vector<int> EdgeColumns(const ShownMenu& menu, const MenuColours& colours, int left)
{
    std::vector<int> columns;
    const int height = menu.picture.GetHeight();
    for (int x = left; x < menu.picture.GetWidth() / 2; ++x) {
        int lined = 0;
        for (int y = 0; y < height; ++y)
            lined += Near(At(menu.picture, x, y), colours.separator);
        if (lined > height / 2)
            columns.push_back(x);
    }
    return columns;
}

// The first column right of `from` in the entry's row that holds ink: a pixel
// far from the menu's background.
int FirstInk(const ShownMenu& menu, const MenuColours& colours, int from)
{
    for (int x = from; x < menu.picture.GetWidth(); ++x)
        for (int y = menu.entry.y + 2; y < menu.entry.GetBottom() - 1; ++y)
            if (olvex::test::ContrastRatio(At(menu.picture, x, y), colours.background) >= 3)
                return x;
    return -1;
}

// The columns of the entry's row that hold the checked mark's box colour.
std::vector<int> BoxColumns(const ShownMenu& menu, const MenuColours& colours)
{
    std::vector<int> columns;
    const int y = menu.entry.y + menu.entry.height / 2;
    for (int x = 0; x < menu.picture.GetWidth() / 2; ++x)
        if (Near(At(menu.picture, x, y), colours.checkedBox, 4))
            columns.push_back(x);
    return columns;
}

// In a dark theme (the start's) and a light one, the Mode menu's gutter is
// as wide as the theme draws it at the screen's scale, with its edge line;
// the checked item's mark box sits inside the gutter, and the text of an
// item starts after it, two spaces on from the gutter's 30 %.
TEST(ThemedMenusByHand, APopupMenuDrawsItsGutterAndTheTextAfterIt)
{
    Person person;
    std::string wrong;
    for (const std::string theme : {"Slate", "Charcoal", "Modern Light"}) {
        olvex::test::ChooseTheme(person, theme);
        const MenuColours colours = CurrentMenuColours();
        const int gutter = colours.scale * 30 / 100 - colours.scale * 5 / 100;
        person.ChooseMenu({"Mode"});
        ASSERT_FALSE(person.WaitForPopup().empty());
        const ShownMenu menu = Picture(person, "Find Duplicates");
        const ShownMenu checked = Picture(person, "Find Files");
        const std::string shot = person.Screenshot("ThemedMenusByHand-" + theme);
        person.Key("Escape");
        const int left = ItemsLeft(menu, colours);
        const std::vector<int> edge = EdgeColumns(menu, colours, std::max(left, 0));
        if (left < 0 || edge.empty()) {
            wrong += theme + ": no menu background or no gutter line, " + shot + "\n";
            continue;
        }
        if (edge.size() != 1 || edge.front() - left != gutter)
            wrong += theme + ": the gutter's edge is " + std::to_string(edge.size()) + " column(s) at " +
                     std::to_string(edge.front() - left) + " from the items' left, not one at " +
                     std::to_string(gutter) + ", " + shot + "\n";
        const int text = FirstInk(menu, colours, edge.back() + 1) - left;
        const int textStart = colours.scale * 30 / 100 + 8 * colours.scale / 100;
        if (text < textStart || text > textStart + 3)
            wrong += theme + ": the text starts " + std::to_string(text) + " pixels from the items' left, not " +
                     std::to_string(textStart) + ", " + shot + "\n";
        const std::vector<int> box = BoxColumns(checked, colours);
        if (box.empty() || box.front() - left < 2 || box.front() - left > 6 || box.back() - left > gutter)
            wrong += theme + ": the checked mark's box spans " +
                     (box.empty() ? std::string("nothing")
                                  : std::to_string(box.front() - left) + ".." + std::to_string(box.back() - left)) +
                     " from the items' left, not the gutter's 4.." + std::to_string(gutter) + ", " + shot + "\n";
    }
    EXPECT_EQ(wrong, "");
}

// In every theme, the tick before the current theme's name in View -> Themes
// reads on what it stands on: the checked mark's box, or the menu where none
// is drawn.
TEST(ThemedMenusByHand, TheCurrentThemesTickReadsInEveryTheme)
{
    Person person;
    std::string faint;
    for (const std::string& theme : olvex::test::ThemeNames()) {
        olvex::test::ChooseTheme(person, theme);
        const MenuColours colours = CurrentMenuColours();
        const int gutter = colours.scale * 30 / 100 - colours.scale * 5 / 100;
        olvex::test::OpenThemesMenu(person);
        const ShownMenu menu = Picture(person, wxString::FromUTF8(theme));
        const std::string shot = person.Screenshot("ThemedMenusByHand-tick-" + theme);
        person.Key("Escape");
        person.Key("Escape");
        const int left = ItemsLeft(menu, colours);
        // Inside the box, clear of its frame.
        const wxRect mark(left + 6, menu.entry.y + 4, gutter - 10, menu.entry.height - 8);
        const olvex::test::DrawnPair pair = olvex::test::DrawnPairIn(menu.picture, mark);
        if (left < 0 || pair.Ratio() < 4.5)
            faint += theme + ": the tick " + pair.ink.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + " on " +
                     pair.background.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() + ", " +
                     std::to_string(pair.Ratio()) + ", " + shot + "\n";
    }
    EXPECT_EQ(faint, "");
}

}  // namespace

// What the themes draw besides text, as a person sees it on the screen, in
// colour themes and under Classic: the duplicates panel's add buttons drawn
// off while a search runs, the marks that open and close the explorer's
// folders, the duplicates panel's path list and the sort marker of the
// duplicates list's header.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/splitter.h>
#include <wx/treectrl.h>

#include "FindWhat/FindBroker.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/themeproperties.h"
#include "QORThemes/wx/qorbitmapbutton.h"
#include "QORThemes/wx/themedrawing.h"
#include "app/frame/main.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/support/Contrast.h"
#include "tests/support/DesktopProgram.h"
#include "tests/support/Person.h"
#include "tests/support/ThemeContrast.h"
#include "views/OutputSetup.h"
#include "views/fdListCtrlVirtual.h"
#include "views/ovFDOutput.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::ChooseTheme;
using olvex::test::Eventually;
using olvex::test::EventuallyHere;
using olvex::test::Home;
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::Spot;

std::string Hex(const wxColour& colour)
{
    return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
}

std::string Describe(const olvex::test::DrawnPair& pair)
{
    std::ostringstream text;
    text << Hex(pair.ink) << " on " << Hex(pair.background) << ", " << pair.Ratio();
    return text.str();
}

// The program starts where the person left it: in duplicates mode.
void StartInDuplicatesMode(const std::string& home)
{
    olvex::test::WriteTextFile(home + "/.config/Qorsoft/Olvex/ov.conf_vol", "[Settings]\nConfig Version=5\nmode=1\n");
}

FDSetup* DuplicatesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFDSetup();
}

// The folder of the home typed into the duplicates panel's path entry; the
// path list shows it.
void AddDuplicatesPath(Person& person, const std::string& folder)
{
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); }));
    person.Type(Home() + "/" + folder);
    person.Key("Return");
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->GetSearchLocationList().GetPaths().size() == 1; }))
        << person.Screenshot("ThemedDrawingByHand-no-path");
}

// How a picture button is drawn: how far apart the channels of its
// picture's most coloured pixel lie (a grey picture has none), and the
// pixels of its face, inside the border and beside the picture, that lie
// off the colours of the face it should have.
struct DrawnPictureButton {
    int colour = 0;
    int offFace = 0;
};

DrawnPictureButton DrawnButton(const Person& person, const Spot& button, const qorThemes::ThemeGradient* face)
{
    const wxImage pixels = person.Pixels(button.rect);
    DrawnPictureButton drawn;
    const int size = 16;
    const wxRect picture((pixels.GetWidth() - size) / 2, (pixels.GetHeight() - size) / 2, size, size);
    for (int y = picture.y; y < picture.GetBottom() + 1; ++y)
        for (int x = picture.x; x < picture.GetRight() + 1; ++x) {
            const int channels[] = {pixels.GetRed(x, y), pixels.GetGreen(x, y), pixels.GetBlue(x, y)};
            drawn.colour = std::max(drawn.colour, *std::max_element(std::begin(channels), std::end(channels)) -
                                                      *std::min_element(std::begin(channels), std::end(channels)));
        }
    if (face == nullptr)
        return drawn;
    const auto off = [](int value, int a, int b) { return value < std::min(a, b) - 3 || value > std::max(a, b) + 3; };
    for (int y = 1; y < pixels.GetHeight() - 1; ++y)
        for (const int x : {1, pixels.GetWidth() - 2})
            drawn.offFace += off(pixels.GetRed(x, y), face->start.red, face->finish.red) ||
                             off(pixels.GetGreen(x, y), face->start.green, face->finish.green) ||
                             off(pixels.GetBlue(x, y), face->start.blue, face->finish.blue);
    return drawn;
}

OLVEX_BEFORE_START(ThemedDrawingByHand, TheDuplicatesPanelsAddButtonsAreDrawnOffWhileASearchRuns)
{
    // Two files of one size, compared byte for byte far longer than the
    // case lasts: holes, which take no room on the disk.
    for (const char* name : {"a.bin", "b.bin"}) {
        olvex::test::WriteTextFile(home + "/dups/" + name, "");
        std::filesystem::resize_file(home + "/dups/" + name, 256ull << 30);
    }
    StartInDuplicatesMode(home);
}

// While a duplicates search runs, the panel's "Add folder" and "Add remote
// folder/file" buttons are off, and look it: in a dark theme their faces
// take the theme's disabled colours and their pictures fade to less than
// half their colour, as the desktop fades them under Classic.
TEST(ThemedDrawingByHand, TheDuplicatesPanelsAddButtonsAreDrawnOffWhileASearchRuns)
{
    Person person;
    ChooseTheme(person, "Titanium");
    AddDuplicatesPath(person, "dups");
    for (const wxString choice : {"Name", "Content"})
        person.Click("Olvex", choice);
    const std::vector<Spot> buttons = {
        person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_ADD_FOLDER); }),
        person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_ADD_REMOTE); })};
    std::vector<int> onColour;
    for (const Spot& button : buttons) {
        onColour.push_back(DrawnButton(person, button, nullptr).colour);
        EXPECT_GT(onColour.back(), 60) << "on, its picture in colour";
    }

    // The search held, as a person holds it, once it runs.
    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually([] { return MainFrame()->GetFindBroker()->IsSearching(); }));
    person.Click("Olvex", "Pause");
    ASSERT_TRUE(person.Find("Olvex", "Continue", 20s).Found()) << person.Screenshot("ThemedDrawingByHand-not-held");
    ASSERT_TRUE(OnMain<bool>([] { return MainFrame()->IsSearchRunning(); })) << "the search ended too soon";

    const auto drawnOff = [&](const qorThemes::ThemeGradient* face, std::string& seen) {
        return EventuallyHere([&] {
            seen.clear();
            for (size_t i = 0; i < buttons.size(); ++i) {
                const DrawnPictureButton drawn = DrawnButton(person, buttons[i], face);
                if (2 * drawn.colour > onColour[i] || drawn.offFace > 0)
                    seen += "button " + std::to_string(i) + ": picture colour " + std::to_string(drawn.colour) +
                            " of " + std::to_string(onColour[i]) + " while on, " + std::to_string(drawn.offFace) +
                            " face pixels off the theme's disabled colours\n";
            }
            return seen.empty();
        });
    };
    // The faces an off button has in the theme.
    const qorThemes::ThemeGradient titanium = OnMain<qorThemes::ThemeGradient>([] {
        auto* button = static_cast<qorThemes::qorBitmapButton*>(DuplicatesPanel()->FindWindow(FDSetup::ID_ADD_FOLDER));
        const auto* property = static_cast<qorThemes::ThemePropertyButton*>(button->GetThemeProperty());
        return qorThemes::MakeDisabledGradient(qorThemes::GetParentBackgroundColor(button), property->background);
    });
    std::string seen;
    EXPECT_TRUE(drawnOff(&titanium, seen))
        << "Titanium:\n" << seen << person.Screenshot("ThemedDrawingByHand-off-Titanium");
    ChooseTheme(person, "Classic");
    EXPECT_TRUE(drawnOff(nullptr, seen))
        << "Classic:\n" << seen << person.Screenshot("ThemedDrawingByHand-off-Classic");

    person.Click("Olvex", "Cancel");
    EXPECT_TRUE(Eventually([] { return !MainFrame()->IsSearchRunning(); }));
}

// The tree of the explorer pane.
wxTreeCtrl* ExplorerTree()
{
    std::function<wxTreeCtrl*(wxWindow*)> find = [&](wxWindow* window) -> wxTreeCtrl* {
        if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
            return tree;
        for (wxWindow* child : window->GetChildren())
            if (wxTreeCtrl* tree = find(child))
                return tree;
        return nullptr;
    };
    return find(MainFrame()->GetExplorerSplitter());
}

// The mark that opens and closes a folder of the tree: the strip of its row
// left of its picture, on the screen, and the tree's background.
struct TreeMark {
    wxString folder;
    wxRect strip;
    wxColour background;
};

std::vector<TreeMark> ShownTreeMarks()
{
    return OnMain<std::vector<TreeMark>>([] {
        std::vector<TreeMark> marks;
        wxTreeCtrl* tree = ExplorerTree();
        const wxRect client(tree->ClientToScreen(wxPoint(0, 0)), tree->GetClientSize());
        wxSize picture;
        tree->GetImageList()->GetSize(0, picture.x, picture.y);
        std::function<void(wxTreeItemId)> walk = [&](wxTreeItemId parent) {
            wxTreeItemIdValue cookie;
            for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
                 item = tree->GetNextSibling(item)) {
                wxRect label;
                if (tree->ItemHasChildren(item) && tree->IsVisible(item) && tree->GetBoundingRect(item, label, true)) {
                    const wxRect strip = wxRect(tree->ClientToScreen(wxPoint(0, label.y)),
                                                wxSize(label.x - picture.x - 4, label.height))
                                             .Intersect(client);
                    if (!strip.IsEmpty())
                        marks.push_back({tree->GetItemText(item), strip, tree->GetBackgroundColour()});
                }
                if (tree->IsExpanded(item))
                    walk(item);
            }
        };
        walk(tree->GetRootItem());
        return marks;
    });
}

OLVEX_BEFORE_START(ThemedDrawingByHand, TheExplorerTreesMarksStandOutInDarkMiddleAndLightThemes)
{
    olvex::test::WriteTextFile(home + "/folders/inner/a.txt", "a\n");
}

// The marks that open and close the explorer's folders stand out from the
// tree's background as text must (4.5 : 1) in a dark theme, a middle one and
// a light one, measured once the tree shows the theme's background.
TEST(ThemedDrawingByHand, TheExplorerTreesMarksStandOutInDarkMiddleAndLightThemes)
{
    Person person;
    std::string faint;
    for (const std::string theme : {"Titanium", "Slate", "Modern Light"}) {
        ChooseTheme(person, theme);
        std::vector<TreeMark> marks;
        const auto drawn = [&](const TreeMark& mark) {
            return olvex::test::DrawnPairIn(person.Pixels(mark.strip), wxRect(mark.strip.GetSize()));
        };
        ASSERT_TRUE(EventuallyHere([&] {
            marks = ShownTreeMarks();
            return marks.size() >= 2 && std::all_of(marks.begin(), marks.end(), [&](const TreeMark& mark) {
                       return drawn(mark).background == mark.background;
                   });
        })) << theme << ": the tree never showed its folders on its background, "
             << person.Screenshot("ThemedDrawingByHand-tree-" + theme);
        // The faintest mark speaks for the theme.
        std::vector<olvex::test::DrawnPair> pairs;
        for (const TreeMark& mark : marks)
            pairs.push_back(drawn(mark));
        const auto faintest = std::min_element(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
            return a.Ratio() < b.Ratio();
        });
        if (faintest->Ratio() < 4.5)
            faint += theme + ", " + marks[faintest - pairs.begin()].folder.utf8_string() + ": " +
                     Describe(*faintest) + ", " + person.Screenshot("ThemedDrawingByHand-tree-" + theme) + "\n";
    }
    EXPECT_EQ(faint, "");
}

OLVEX_BEFORE_START(ThemedDrawingByHand, TheDuplicatesPathListTakesTheThemesListColours)
{
    olvex::test::WriteTextFile(home + "/dups/a.txt", "a\n");
    StartInDuplicatesMode(home);
}

// The duplicates panel's path list stands on the theme's list background,
// as the find-files path list does, and its row reads on it; under Classic
// it is the desktop's again.
TEST(ThemedDrawingByHand, TheDuplicatesPathListTakesTheThemesListColours)
{
    Person person;
    ChooseTheme(person, "Charcoal");
    AddDuplicatesPath(person, "dups");
    const auto pathList = [] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_LIST); };
    const Spot list = person.Where(pathList);
    // The row and the list's empty part below it, on the screen.
    const auto shown = [&] {
        const wxRect row = OnMain<wxRect>(std::function<wxRect()>([&] {
            auto* paths = static_cast<wxListCtrl*>(pathList());
            wxRect rect;
            paths->GetItemRect(0, rect);
            return wxRect(paths->ClientToScreen(rect.GetPosition()), rect.GetSize());
        }));
        const wxRect below(list.rect.x, row.GetBottom() + 2, list.rect.width,
                           list.rect.GetBottom() - row.GetBottom() - 2);
        return std::pair{olvex::test::DrawnPairIn(person.Pixels(row), wxRect(row.GetSize())),
                         olvex::test::DrawnPairIn(person.Pixels(below), wxRect(below.GetSize())).background};
    };
    // The row as it stands unselected: a click on the list below it.
    person.Click(Spot{wxRect(list.rect.x + 20, list.rect.GetBottom() - 4, 1, 1), "the path list below its row"});
    ASSERT_TRUE(Eventually([] {
        return DuplicatesPanel()->GetSearchLocationList().GetSelectionState() == SearchLocationList::stateNoneSelected;
    }));
    const wxColour charcoal = OnMain<wxColour>([] {
        return qorThemes::ToWxColour(qorThemes::ThemePropertyListCtrl().background);
    });
    std::pair<olvex::test::DrawnPair, wxColour> seen;
    EXPECT_TRUE(EventuallyHere([&] {
        seen = shown();
        return seen.second == charcoal && seen.first.Ratio() >= 4.5;
    })) << "Charcoal: the list on " << Hex(seen.second) << ", not the theme's " << Hex(charcoal) << "; the row "
        << Describe(seen.first) << ", " << person.Screenshot("ThemedDrawingByHand-paths-Charcoal");

    ChooseTheme(person, "Classic");
    EXPECT_TRUE(EventuallyHere([&] {
        seen = shown();
        return seen.second != charcoal && seen.first.Ratio() >= 4.5;
    })) << "Classic: the list on " << Hex(seen.second) << "; the row " << Describe(seen.first) << ", "
        << person.Screenshot("ThemedDrawingByHand-paths-Classic");
}

OLVEX_BEFORE_START(ThemedDrawingByHand, TheDuplicatesSortMarkerStandsOutInADarkThemeAndUnderClassic)
{
    olvex::test::WriteTextFile(home + "/dups/a.txt", "alpha\n");
    olvex::test::WriteTextFile(home + "/dups/b.txt", "alpha\n");
    StartInDuplicatesMode(home);
}

// The duplicates list, filled in the theme the program starts in and
// sorted by a click on "Name", shows its sort marker beside the title in a
// dark theme and after a switch to Classic, standing out from the header as
// a drawn mark must (3 : 1).
TEST(ThemedDrawingByHand, TheDuplicatesSortMarkerStandsOutInADarkThemeAndUnderClassic)
{
    Person person;
    AddDuplicatesPath(person, "dups");
    for (const wxString choice : {"Name", "Content"})
        person.Click("Olvex", choice);
    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually([] {
        return !MainFrame()->IsSearchRunning() &&
               MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
    }, 60s)) << person.Screenshot("ThemedDrawingByHand-no-rows");
    const auto list = [] { return MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetList(); };
    // The "Name" title's strip of the header, and its part right of the
    // title, where the marker stands.
    const auto nameTitle = [&] {
        return OnMain<std::pair<wxRect, wxRect>>([&] {
            wxWindow* header = list()->GetHeaderWindow();
            const wxRect strip(header->ClientToScreen(wxPoint(0, 0)),
                               wxSize(list()->GetColumnWidth(ColName), header->GetClientSize().y));
            wxListItem column;
            column.SetMask(wxLIST_MASK_TEXT);
            list()->GetColumn(ColName, column);
            const wxString title = column.GetText();
            const int width = std::max(header->GetTextExtent(title).x, list()->GetTextExtent(title).x);
            return std::pair{strip, wxRect(strip.x + width + 6, strip.y, strip.width - width - 8, strip.height)};
        });
    };
    person.Click(Spot{nameTitle().first, "the \"Name\" title"});
    ASSERT_TRUE(
        Eventually([] { return MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetArrowColumn() == ColName; }));
    for (const std::string theme : {"Charcoal", "Classic"}) {
        ChooseTheme(person, theme);
        olvex::test::DrawnPair marker;
        EXPECT_TRUE(EventuallyHere([&] {
            const wxRect area = nameTitle().second;
            marker = olvex::test::DrawnPairIn(person.Pixels(area), wxRect(area.GetSize()));
            return marker.Ratio() >= 3;
        })) << theme << ": the marker " << Describe(marker) << ", "
            << person.Screenshot("ThemedDrawingByHand-sort-marker-" + theme);
    }
}

}  // namespace

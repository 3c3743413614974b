// The main frame's panes as a person sees them after each of the things that
// once broke them: the setup in the centre, the file view on the left and the
// output pane below, each whole, captioned where it has a caption, none over
// another, the results' header and tabs drawn, with no toolkit warning on the
// way.

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/menu.h>

#include "app/frame/main.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"
#include "views/fdListCtrlVirtual.h"
#include "views/PreviewSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistheaderwindow.h"
#include "tests/support/OneColour.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;

struct PaneOnScreen {
    bool shown = false;
    int direction = 0;
    wxRect window;   // the pane's window, in screen coordinates
    wxRect caption;  // its caption bar as drawn; empty without one
    wxString captionText;
};

struct FrameOnScreen {
    wxRect client;
    wxRect results;  // the output of the mode shown, inside the output pane; empty when not shown
    wxRect header;   // the shown result list's column header
    wxRect tabs;     // the find-files output's tabs; empty in duplicates mode
    wxRect preview;  // the shown output's preview header; empty with the preview off
    PaneOnScreen setup;
    PaneOnScreen fileView;
    PaneOnScreen output;
};

PaneOnScreen PaneOf(ovMain* frame, const wxString& name)
{
    PaneOnScreen seen;
    ovAuiManager& manager = frame->GetPaneManager();
    const wxAuiPaneInfo& pane = manager.GetPane(name);
    if (!pane.IsOk() || pane.window == nullptr)
        return seen;
    seen.shown = pane.IsShown() && pane.window->IsShownOnScreen();
    seen.direction = pane.dock_direction;
    seen.window = pane.window->GetScreenRect();
    const wxRect caption = manager.CaptionRect(pane);
    if (!caption.IsEmpty())
        seen.caption = wxRect(frame->ClientToScreen(caption.GetPosition()), caption.GetSize());
    seen.captionText = pane.caption;
    return seen;
}

FrameOnScreen LookAtFrame()
{
    return OnMain<FrameOnScreen>([] {
        ovMain* frame = MainFrame();
        FrameOnScreen seen;
        seen.client = wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
        seen.setup = PaneOf(frame, "FW Setup");
        seen.fileView = PaneOf(frame, "File View");
        seen.output = PaneOf(frame, "Find_What");
        ovFWOutput* findFiles = frame->GetOutputSetup()->GetFindFilesOutput();
        ovFDOutput* duplicates = frame->GetOutputSetup()->GetDuplicatesOutput();
        const auto previewHeader = [](wxWindow* preview) {
            wxWindow* header = preview->FindWindow("Header Control");
            return header != nullptr && header->IsShownOnScreen() ? header->GetScreenRect() : wxRect();
        };
        if (findFiles->IsShownOnScreen()) {
            seen.results = findFiles->GetScreenRect();
            seen.header = findFiles->GetResultList(0)->GetHeaderWindow()->GetScreenRect();
            // The tabs are the notebook's strip the page leaves free.
            const wxRect notebook = findFiles->GetNotebook()->GetScreenRect();
            const wxRect page = findFiles->GetCurrentPage()->GetScreenRect();
            seen.tabs = page.y > notebook.y ? wxRect(notebook.x, notebook.y, notebook.width, page.y - notebook.y)
                                            : wxRect(notebook.x, page.GetBottom() + 1, notebook.width,
                                                     notebook.GetBottom() - page.GetBottom());
            seen.preview = previewHeader(findFiles->GetPreview());
        } else if (duplicates->IsShownOnScreen()) {
            seen.results = duplicates->GetScreenRect();
            seen.header = duplicates->GetList()->GetHeaderWindow()->GetScreenRect();
            seen.preview = previewHeader(duplicates->GetPreview());
        }
        return seen;
    });
}

// Drawn, a strip of text shows more than one colour.
bool Drawn(const wxImage& strip)
{
    return strip.IsOk() && !olvex::test::HasOneColour(strip);
}

std::string Describe(const wxRect& rect)
{
    return wxString::Format("(%d,%d %dx%d)", rect.x, rect.y, rect.width, rect.height).utf8_string();
}

// A pane with a caption shows it as a bar right above its window, as wide.
void ExpectCaptioned(const PaneOnScreen& pane, const wxString& caption, const char* which)
{
    EXPECT_EQ(pane.captionText, caption) << which;
    ASSERT_FALSE(pane.caption.IsEmpty()) << which << " shows no caption bar";
    EXPECT_EQ(pane.caption.x, pane.window.x) << which;
    EXPECT_EQ(pane.caption.width, pane.window.width) << which;
    EXPECT_LE(pane.caption.GetBottom(), pane.window.y) << which;
    EXPECT_GE(pane.caption.GetBottom(), pane.window.y - 6) << which << ": caption " << Describe(pane.caption)
                                                            << ", window " << Describe(pane.window);
}

class FrameLayoutByHand : public ::testing::Test {
protected:
    // The built-in layout, whole: the three panes shown, each in its place
    // and of a size a person can work in, none covering another.
    void ExpectLayoutWhole(const Person& person, const std::string& after) const;
};

void FrameLayoutByHand::ExpectLayoutWhole(const Person& person, const std::string& after) const
{
    const FrameOnScreen frame = LookAtFrame();
    SCOPED_TRACE("after " + after + ": frame " + Describe(frame.client) + ", setup " + Describe(frame.setup.window) +
                 ", file view " + Describe(frame.fileView.window) + ", output " + Describe(frame.output.window));
    // Drawn within the moment a person takes to look; the picture shows
    // what the person then sees.
    const auto drawnSoon = [&](const wxRect& strip) {
        return strip.IsEmpty() || olvex::test::Eventually([&] { return Drawn(person.Pixels(strip)); }, 2s);
    };
    const bool headerDrawn = drawnSoon(frame.header);
    const bool tabsDrawn = drawnSoon(frame.tabs);
    const bool previewDrawn = drawnSoon(frame.preview);
    person.Screenshot("FrameLayoutByHand-" + after);
    ASSERT_TRUE(frame.setup.shown && frame.fileView.shown && frame.output.shown) << "a main pane is missing";
    for (const PaneOnScreen* pane : {&frame.setup, &frame.fileView, &frame.output}) {
        EXPECT_TRUE(frame.client.Contains(pane->window)) << Describe(pane->window) << " leaves the frame";
        EXPECT_GE(pane->window.height, 80) << Describe(pane->window);
        EXPECT_GE(pane->window.width, 150) << Describe(pane->window);
    }
    EXPECT_FALSE(frame.setup.window.Intersects(frame.fileView.window));
    EXPECT_FALSE(frame.setup.window.Intersects(frame.output.window));
    EXPECT_FALSE(frame.fileView.window.Intersects(frame.output.window));

    EXPECT_EQ(frame.fileView.direction, wxAUI_DOCK_LEFT);
    EXPECT_LE(frame.fileView.window.GetRight(), frame.setup.window.x);
    ExpectCaptioned(frame.fileView, "File View", "the file view");

    EXPECT_EQ(frame.output.direction, wxAUI_DOCK_BOTTOM);
    EXPECT_GE(frame.output.window.y, frame.setup.window.GetBottom());
    EXPECT_LE(frame.output.window.height, frame.client.height / 2) << "the output pane takes over the frame";
    ExpectCaptioned(frame.output, "Output Window", "the output pane");
    EXPECT_TRUE(frame.output.window.Contains(frame.results) && frame.results.height >= frame.output.window.height - 4)
        << "the results fill the output pane: " << Describe(frame.results);
    EXPECT_FALSE(frame.header.IsEmpty()) << "the results show no header";
    EXPECT_TRUE(headerDrawn) << "the results' header is not drawn: " << Describe(frame.header);
    EXPECT_TRUE(tabsDrawn) << "the results' tabs are not drawn: " << Describe(frame.tabs);
    EXPECT_FALSE(frame.preview.IsEmpty()) << "the results show no preview pane";
    EXPECT_TRUE(previewDrawn) << "the preview pane's header is not drawn: " << Describe(frame.preview);

    EXPECT_TRUE(frame.setup.caption.IsEmpty()) << "the setup pane has no caption";
    EXPECT_GE(frame.setup.window.height, frame.client.height / 3) << "the setup pane is cut short";
    EXPECT_GE(frame.setup.window.width, frame.client.width / 3) << "the setup pane is cut short";
    EXPECT_EQ(olvex::test::ToolkitWarnings(), std::vector<std::string>()) << "since the start";
}

bool MenuChecked(const wxString& label)
{
    return OnMain<bool>([&] {
        wxMenuBar* bar = MainFrame()->GetMenuBar();
        for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
            wxMenuItem* item = nullptr;
            const int id = bar->GetMenu(menu)->FindItem(label);
            if (id != wxNOT_FOUND && (item = bar->FindItem(id)) != nullptr && item->IsCheckable())
                return item->IsChecked();
        }
        return false;
    });
}

TEST_F(FrameLayoutByHand, AtStartThePanesStandInTheirPlaces)
{
    Person person;
    ExpectLayoutWhole(person, "start");
    // Nothing to save yet.
    try {
        person.ChooseMenu({"File", "Save All Results"});
        ADD_FAILURE() << "\"Save All Results\" is enabled with no result";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("disabled"), std::string::npos) << error.what();
    }
    person.Key("Escape");
}

// GTK opens a sub-menu on the pointer's rest or on the key Right.
void OpenToolbarsMenu(Person& person)
{
    person.ChooseMenu({"View", "Toolbars"});
    person.Key("Right");
    ASSERT_NE(person.WaitForPopup().Find("Large Icons"), wxNOT_FOUND);
}

void ChooseIconSize(Person& person, const wxString& size)
{
    OpenToolbarsMenu(person);
    person.ChoosePopup({size});
}

// The icon sizes ticked in the toolbars menu, as a person sees them on
// opening it again.
std::string TickedIconSizes(Person& person)
{
    OpenToolbarsMenu(person);
    std::string ticked;
    for (const char* size : {"Small Icons", "Normal Icons", "Large Icons"})
        if (MenuChecked(size))
            ticked += std::string(ticked.empty() ? "" : ", ") + size;
    person.Screenshot("FrameLayoutByHand-icon-sizes");
    person.Key("Escape");
    person.Key("Escape");
    person.Key("Escape");
    return ticked;
}

TEST_F(FrameLayoutByHand, LargeIconsAndBackKeepThePanes)
{
    Person person;
    ChooseIconSize(person, "Large Icons");
    ExpectLayoutWhole(person, "large-icons");
    EXPECT_EQ(TickedIconSizes(person), "Large Icons") << "one icon size is ticked at a time";
    ChooseIconSize(person, "Normal Icons");
    ExpectLayoutWhole(person, "normal-icons");
    EXPECT_EQ(TickedIconSizes(person), "Normal Icons");
}

TEST_F(FrameLayoutByHand, TheOutputWindowOffAndOnComesBackBelow)
{
    Person person;
    const int outputHeight = LookAtFrame().output.window.height;
    person.ChooseMenu({"View", "Output Window"});
    ASSERT_TRUE(olvex::test::Eventually([] {
        return !MainFrame()->GetPaneManager().GetPane("Find_What").IsShown();
    }));
    person.Screenshot("FrameLayoutByHand-output-off");
    person.ChooseMenu({"View", "Output Window"});
    ExpectLayoutWhole(person, "output-on-again");
    EXPECT_EQ(LookAtFrame().output.window.height, outputHeight) << "the output pane comes back at its size";
}

// openbox maximizes a window whose title bar is double-clicked.
TEST_F(FrameLayoutByHand, AGrownWindowKeepsThePanes)
{
    Person person;
    const wxRect frame = OnMain<wxRect>([] { return MainFrame()->GetScreenRect(); });
    person.Input().DoubleClick(frame.x + frame.width / 2, frame.y + 8);
    ASSERT_TRUE(olvex::test::Eventually([&] { return MainFrame()->GetScreenRect().width > frame.width; }))
        << person.Screenshot("FrameLayoutByHand-not-grown");
    ExpectLayoutWhole(person, "grown");
    person.Input().DoubleClick(frame.x + frame.width / 2, OnMain<int>([] { return MainFrame()->GetScreenRect().y; }) + 8);
    ASSERT_TRUE(olvex::test::Eventually([&] { return MainFrame()->GetScreenRect().width <= frame.width; }));
    ExpectLayoutWhole(person, "shrunk-again");
}

// A pane hidden while the window had grown comes back, once the window is
// back at its size, at the size it had there: the setup keeps its room.
TEST_F(FrameLayoutByHand, TheOutputWindowHiddenInAGrownWindowComesBackAtItsSize)
{
    Person person;
    const int outputHeight = LookAtFrame().output.window.height;
    const wxRect frame = OnMain<wxRect>([] { return MainFrame()->GetScreenRect(); });
    person.Input().DoubleClick(frame.x + frame.width / 2, frame.y + 8);
    ASSERT_TRUE(olvex::test::Eventually([&] { return MainFrame()->GetScreenRect().width > frame.width; }));
    person.ChooseMenu({"View", "Output Window"});
    ASSERT_TRUE(olvex::test::Eventually([] {
        return !MainFrame()->GetPaneManager().GetPane("Find_What").IsShown();
    }));
    person.Input().DoubleClick(frame.x + frame.width / 2, OnMain<int>([] { return MainFrame()->GetScreenRect().y; }) + 8);
    ASSERT_TRUE(olvex::test::Eventually([&] { return MainFrame()->GetScreenRect().width <= frame.width; }));
    person.ChooseMenu({"View", "Output Window"});
    ASSERT_TRUE(olvex::test::Eventually([] { return MainFrame()->GetPaneManager().GetPane("Find_What").IsShown(); }));
    ExpectLayoutWhole(person, "output-on-after-growing");
    EXPECT_EQ(LookAtFrame().output.window.height, outputHeight);
}

FDSetup* DuplicatesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFDSetup();
}

// Duplicates by name, the panel's first choice, in a folder of two files
// of one name.
void RunDuplicatesSearch(Person& person, const olvex::test::TempDir& tree)
{
    person.Click("Olvex", "Find duplicates");
    ASSERT_TRUE(olvex::test::Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));
    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_PATH_ENTRY); }));
    person.Type(tree.Path());
    person.Key("Return");
    ASSERT_TRUE(olvex::test::Eventually([] {
        return DuplicatesPanel()->GetSearchLocationList().GetPaths().size() == 1;
    })) << person.Screenshot("FrameLayoutByHand-no-duplicates-path");
    person.Click("Olvex", "Start");
    ASSERT_TRUE(olvex::test::Eventually([] {
        return !MainFrame()->IsSearchRunning() &&
               MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
    })) << person.Screenshot("FrameLayoutByHand-no-duplicates");
}

void WriteTwoOfOneName(olvex::test::TempDir& tree)
{
    tree.WriteFile("a/same.txt", "one\n");
    tree.WriteFile("b/same.txt", "two\n");
}

TEST_F(FrameLayoutByHand, ADuplicatesRunThenFindFilesKeepsThePanes)
{
    olvex::test::TempDir tree;
    WriteTwoOfOneName(tree);
    Person person;
    ASSERT_NO_FATAL_FAILURE(RunDuplicatesSearch(person, tree));
    ExpectLayoutWhole(person, "duplicates-run");
    person.Click("Olvex", "Find files");
    ASSERT_TRUE(olvex::test::Eventually([] {
        return MainFrame()->GetFinderSetup()->GetFWSetup()->IsShownOnScreen();
    }));
    ExpectLayoutWhole(person, "find-files-after-duplicates");
}

// The output pane's own caption button: the ▲ gives it the frame, the ▼ in
// its place then gives the frame back.
olvex::test::Spot OutputPaneButton()
{
    return {OnMain<wxRect>([] {
                ovAuiManager& manager = MainFrame()->GetPaneManager();
                const wxRect button = manager.CustomButtonRect(manager.GetPane("Find_What"), ovMain::kOutputPaneButton);
                return wxRect(MainFrame()->ClientToScreen(button.GetPosition()), button.GetSize());
            }),
            "the output pane's caption button"};
}

// The search paths of the panel shown, where the screen shows them.
wxRect ActivePathList()
{
    return OnMain<wxRect>([] {
        FinderSetup* setup = MainFrame()->GetFinderSetup();
        wxWindow* list = ovConfig::Get()->Getmode() == 1 ? setup->GetFDSetup()->GetPathList()
                                                         : static_cast<wxWindow*>(setup->GetFWSetup()->GetPathList());
        return list->GetScreenRect();
    });
}

// Maximized, the results take the frame's room below the search paths,
// which stay in sight above them.
void MaximizeTheOutputAndBack(Person& person, const std::string& mode)
{
    const int normalHeight = LookAtFrame().output.window.height;
    person.Click(OutputPaneButton());
    ASSERT_TRUE(olvex::test::Eventually([] { return ovConfig::Get()->GetOutputWindowMaximized(); }))
        << person.Screenshot("FrameLayoutByHand-not-maximized-" + mode);
    // The window manager's frame takes the new layout a moment later.
    wxRect output;
    wxRect paths;
    for (int look = 0; look < 30; ++look) {
        output = LookAtFrame().output.window;
        paths = ActivePathList();
        if (output.height > normalHeight && paths.GetBottom() < output.y)
            break;
        std::this_thread::sleep_for(100ms);
    }
    person.Screenshot("FrameLayoutByHand-maximized-" + mode);
    EXPECT_GT(output.height, normalHeight) << mode << ": the results do not grow";
    EXPECT_LT(paths.GetBottom(), output.y) << mode << ": the results cover the search paths " << Describe(paths);
    EXPECT_GE(paths.y, LookAtFrame().setup.window.y) << mode << ": the search paths are out of sight";
    person.Click(OutputPaneButton());
    ASSERT_TRUE(olvex::test::Eventually([] { return !ovConfig::Get()->GetOutputWindowMaximized(); }))
        << person.Screenshot("FrameLayoutByHand-still-maximized-" + mode);
}

TEST_F(FrameLayoutByHand, TheOutputMaximizedAndBackIsWholeInBothModes)
{
    olvex::test::TempDir tree;
    WriteTwoOfOneName(tree);
    Person person;
    ASSERT_NO_FATAL_FAILURE(MaximizeTheOutputAndBack(person, "find-files"));
    ExpectLayoutWhole(person, "output-back-in-find-files");
    ASSERT_NO_FATAL_FAILURE(RunDuplicatesSearch(person, tree));
    ASSERT_NO_FATAL_FAILURE(MaximizeTheOutputAndBack(person, "duplicates"));
    ExpectLayoutWhole(person, "output-back-in-duplicates");
}

// Where the main frame stands with its window manager's frame, once it
// holds still: the same place at two looks a moment apart.
wxRect SettledFramePlace(const Person& person)
{
    wxRect last = person.Framed("Olvex").rect;
    for (int look = 0; look < 100; ++look) {
        std::this_thread::sleep_for(100ms);
        const wxRect now = person.Framed("Olvex").rect;
        if (now == last && !now.IsEmpty())
            return now;
        last = now;
    }
    return last;
}

std::string KeptPlaceFile()
{
    return olvex::test::Home() + "/frame-place-seen";
}

constexpr int kFramePlaceStarts = 5;
OLVEX_STARTS(FramePlaceByHand, TheFrameComesBackWhereItWasPutStartAfterStart, kFramePlaceStarts);

// Each start the frame comes back where the person left it, its window
// manager's frame and all, whether the program last ended by its menu or by a
// termination request; it is then dragged by its title bar to another place,
// once partly past the screen's edge.
TEST(FramePlaceByHand, TheFrameComesBackWhereItWasPutStartAfterStart)
{
    Person person;
    const int start = olvex::test::StartNumber();
    SCOPED_TRACE("start " + std::to_string(start));
    wxRect placed = SettledFramePlace(person);
    ASSERT_FALSE(placed.IsEmpty()) << person.Screenshot("FramePlaceByHand-no-frame");
    person.Screenshot("FramePlaceByHand-back-" + std::to_string(start));
    if (start > 1) {
        wxRect kept;
        std::istringstream(olvex::test::ReadFile(KeptPlaceFile())) >> kept.x >> kept.y >> kept.width >> kept.height;
        EXPECT_EQ(placed, kept) << "came back at " << Describe(placed) << ", left at " << Describe(kept);
    }
    if (start == kFramePlaceStarts)
        return;

    const wxPoint drags[] = {{30, 50}, {-60, -100}, {240, 140}, {-200, -60}};
    const wxPoint by = drags[start - 1];
    const wxPoint grab(placed.x + placed.width / 2, placed.y + 6);
    person.Input().MoveTo(grab.x, grab.y);
    person.Input().Press(1);
    for (int step = 1; step <= 20; ++step)
        person.Input().MoveTo(grab.x + by.x * step / 20, grab.y + by.y * step / 20);
    person.Input().Release(1);
    for (int look = 0; look < 100 && placed == person.Framed("Olvex").rect; ++look)
        std::this_thread::sleep_for(100ms);
    placed = SettledFramePlace(person);
    person.Screenshot("FramePlaceByHand-moved-" + std::to_string(start));
    std::ofstream(KeptPlaceFile()) << placed.x << " " << placed.y << " " << placed.width << " " << placed.height;

    // The program ends by its menu on odd starts, by a termination request
    // on even ones.
    if (start % 2 == 1)
        person.ChooseMenu({"File", "Exit"});
    else
        ::kill(::getpid(), SIGTERM);
    for (int look = 0; look < 200 && !olvex::test::ProgramHasEnded(); ++look)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(olvex::test::ProgramHasEnded()) << person.Screenshot("FramePlaceByHand-not-ended");
}

}  // namespace

/*
 * Builds the main frame and checks its panes, menus, toolbars, themes and remembered settings,
 * partly through commands sent to it and partly through pixels captured from it. The settings
 * object carries state from one test to the next: the fixture resets the layout-related part
 * before each test, and a test that changes more puts it right itself. Settings meant for the
 * construction of a frame are therefore made before MakeFrame. Commands are handled within the
 * call that sends them, while sizes, positions and deletion follow through the event loop, which
 * is why many steps pump events before they measure. Tests that need themes set up the library
 * first and build the frame after it, so the frame is gone before the library is.
 */
#include "app/frame/main.h"

#include <memory>

#include <gtk/gtk.h>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>

#include "app/AppIds.h"
#include "Net/manager/NetworkManager.h"
#include "QORThemes/wx/qorauinotebook.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qorauitoolbar.h"
#include "QORThemes/wx/qordockart.h"
#include "QORThemes/wx/qortabart.h"
#include "QORThemes/wx/qortoolbarart.h"
#include "QORThemes/wx/themedrawing.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"

namespace {

// Destroy sends no close event and leaves the deletion to the event loop, so the loop runs for
// another 50 milliseconds. A frame dropped this way does not go through the steps of a close; the
// test of the frame's place therefore closes its frame itself.
struct FrameDeleter {
    void operator()(ovMain* frame) const
    {
        frame->Destroy();
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
    }
};
using Frame = std::unique_ptr<ovMain, FrameDeleter>;

class MainFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetupConfigPaths(wxString(), wxString()); }
    // Runs before a test builds its frame, so each frame starts from the built-in layout and the
    // find-files mode unless the test says otherwise.
    void SetUp() override
    {
        ovConfig* config = ovConfig::Get();
        config->SetFramesPerspective(wxString());
        config->SetActiveWorkspacePanel(2);
        config->SetPlacesSplit(false);
        config->SetExplorerFolder(wxString());
        config->Setmode(0);
    }
    // The frame is not shown yet; tests that measure sizes or read the screen call Show
    // themselves.
    static Frame MakeFrame()
    {
        return Frame(new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                                wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
    }
};

// What a pane's IsShown tells is the state of the layout, so these checks hold though the frame
// itself was never shown.
TEST_F(MainFrame, OpensWithTheBuiltInLayout)
{
    Frame frame = MakeFrame();
    ovAuiManager& manager = frame->GetPaneManager();
    const wxAuiPaneInfo& setup = manager.GetPane("FW Setup");
    const wxAuiPaneInfo& fileView = manager.GetPane("File View");
    const wxAuiPaneInfo& output = manager.GetPane("Find_What");
    // For an unknown name the manager returns an empty pane record instead of failing, so the
    // three are checked before anything in them is read.
    ASSERT_TRUE(setup.IsOk() && fileView.IsOk() && output.IsOk());
    EXPECT_TRUE(setup.IsShown());
    EXPECT_EQ(setup.dock_direction, wxAUI_DOCK_CENTER);
    EXPECT_TRUE(fileView.IsShown());
    EXPECT_EQ(fileView.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(fileView.caption, "File View");
    EXPECT_TRUE(output.IsShown());
    EXPECT_EQ(output.dock_direction, wxAUI_DOCK_BOTTOM);
    EXPECT_EQ(output.caption, "Output Window");
    EXPECT_EQ(output.min_size, wxSize(1, 1)) << "shown main panes take the least minimum";
    EXPECT_FALSE(manager.GetPane("mdiclient").IsShown());
    EXPECT_TRUE(manager.GetPane("Main").IsOk()) << "the toolbar definitions have their panes";
    EXPECT_EQ(manager.GetAutoSize("Find_What"), (PaneAutoSize{600, 250}));
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_NE(frame->FindWindow(ID_PROGRESS_GAUGE), nullptr);
    EXPECT_NE(frame->FindWindow(ID_OUTPUT_PANE), nullptr);
    EXPECT_NE(frame->FindWindow(ID_FINDER_SETUP_PANE), nullptr);
    EXPECT_EQ(frame->GetTitle(), "Olvex");
}

TEST_F(MainFrame, TheExplorerPageFollowsItsSettings)
{
    {
        // The block ends this frame before the settings change, so the second one starts from the
        // new values alone.
        Frame frame = MakeFrame();
        EXPECT_EQ(frame->GetExplorerPath(), wxGetHomeDir()) << "an empty folder setting opens home";
        EXPECT_FALSE(frame->GetExplorerSplitter()->IsSplit()) << "the tree alone";
    }
    ovConfig::Get()->SetPlacesSplit(true);
    ovConfig::Get()->SetActiveWorkspacePanel(0);
    ovConfig::Get()->SetExplorerFolder("/usr");
    Frame frame = MakeFrame();
    EXPECT_TRUE(frame->GetExplorerSplitter()->IsSplit()) << "the tree above the file list";
    EXPECT_EQ(frame->GetExplorerPath(), "/usr");
    EXPECT_EQ(frame->GetFileViewNotebook()->GetSelection(), 0);
}

// Three frames in turn: the first hides the pane and stores its layout, the second has to open
// with the pane hidden, and the third gets a broken layout and has to fall back on the built-in
// one, where the pane shows.
TEST_F(MainFrame, ASavedLayoutIsLoadedAndAMalformedOneIsNot)
{
    {
        Frame frame = MakeFrame();
        frame->TogglePane("Find_What");
        EXPECT_FALSE(frame->GetPaneManager().GetPane("Find_What").IsShown());
        ovConfig::Get()->SetFramesPerspective(frame->GetPaneManager().SaveLayout());
    }
    {
        Frame frame = MakeFrame();
        EXPECT_FALSE(frame->GetPaneManager().GetPane("Find_What").IsShown()) << "the saved layout stands";
        frame->TogglePane("Find_What");
        EXPECT_TRUE(frame->GetPaneManager().GetPane("Find_What").IsShown());
        // A name that no pane has must be ignored; the test only asks that the call returns.
        frame->TogglePane("No Such Pane");
    }
    // Starts like a real saved layout and goes wrong only in the pane's state, so a look at the
    // first few characters would not be enough to turn it down.
    ovConfig::Get()->SetFramesPerspective("layout2|name=Find_What;state=garbage|");
    Frame frame = MakeFrame();
    EXPECT_TRUE(frame->GetPaneManager().GetPane("Find_What").IsShown()) << "the built-in layout instead";
}

TEST_F(MainFrame, TheOutputPaneShowsTheModesOutput)
{
    Frame frame = MakeFrame();
    OutputSetup* output = frame->GetOutputSetup();
    EXPECT_FALSE(output->HasResults());
    EXPECT_FALSE(output->IsActiveOutputBusy());
    // The first argument is the event type, not the id. Here both are the command's own number, so
    // the event reaches handlers for that type and not those for menu commands.
    wxCommandEvent duplicates(ID_FIND_DUPLICATE, ID_FIND_DUPLICATE);
    frame->ProcessWindowEvent(duplicates);
    EXPECT_EQ(ovConfig::Get()->Getmode(), 1);
    EXPECT_FALSE(output->IsActiveOutputBusy()) << "the duplicates output is never busy";
    wxString text;
    EXPECT_TRUE(output->GetText(text).StartsWith("\"Name\","));
    // Written straight to the settings, without an event: the output pane reads the mode when it
    // is asked, and takes the unknown 7 for find files.
    ovConfig::Get()->Setmode(7);
    EXPECT_EQ(output->GetText(text), "") << "any other mode is find files";
}

// Both frames are alive at the same time, so a folder name they shared would have their stores
// writing over each other.
TEST_F(MainFrame, EachFrameKeepsItsStoresInAFolderOfItsOwn)
{
    Frame first = MakeFrame();
    Frame second = MakeFrame();
    EXPECT_FALSE(first->GetTempFolder().empty());
    EXPECT_NE(first->GetTempFolder(), second->GetTempFolder());
    EXPECT_TRUE(first->GetTempFolder().StartsWith(ovConfig::GetSessionTempDir(true)));
}

TEST_F(MainFrame, TheBuiltInMenuBarAndMainToolbar)
{
    Frame frame = MakeFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuCount(), 5u);
    wxAuiToolBar* main = dynamic_cast<wxAuiToolBar*>(frame->GetPaneManager().GetPane("Main").window);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetToolCount(), 28u);
    EXPECT_NE(main->FindTool(ID_OPEN_IN_BN), nullptr);
    EXPECT_EQ(main->FindTool(ID_OPEN_IN_CV), nullptr);

    // Changes which sibling editors count as installed; the toolbars follow only when they are
    // refreshed.
    frame->SetSiblingEditors(false, true);
    frame->RefreshToolbars();
    // Looked up again, because the refresh may have put another window in the pane and the old
    // pointer cannot be relied on.
    main = dynamic_cast<wxAuiToolBar*>(frame->GetPaneManager().GetPane("Main").window);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FindTool(ID_OPEN_IN_BN), nullptr) << "only the editor studio is installed";
    EXPECT_NE(main->FindTool(ID_OPEN_IN_CV), nullptr);

    // One row for each stored size setting, with the menu item that must carry the check mark.
    struct SizeCase {
        int setting;
        int checked;  // 0 none
    };
    // The settings do not map one to one: 4 checks the same item as 0, while 3 and 5 check none.
    // The 0 in those two rows equals no menu id, so all three items are expected to be unchecked.
    for (const SizeCase& c : {SizeCase{0, ID_TOOLBAR_SIZE16}, SizeCase{1, ID_TOOLBAR_SIZE24},
                              SizeCase{2, ID_TOOLBAR_SIZE32}, SizeCase{3, 0}, SizeCase{4, ID_TOOLBAR_SIZE16},
                              SizeCase{5, 0}}) {
        ovConfig::Get()->SetOtherToolbarImageSizeType(c.setting);
        // The menu belongs to the caller, and the smart pointer deletes it at the end of each
        // round.
        std::unique_ptr<wxMenu> menu(frame->MakeToolbarContextMenu("Main"));
        for (int id : {ID_TOOLBAR_SIZE16, ID_TOOLBAR_SIZE24, ID_TOOLBAR_SIZE32})
            EXPECT_EQ(menu->IsChecked(id), id == c.checked) << c.setting << " " << id;
        EXPECT_EQ(menu->GetLabelText(2), "Hide Toolbar - Main");
    }
    // The fixture does not reset this setting, so the loop's last value would otherwise pass on to
    // later tests.
    ovConfig::Get()->SetOtherToolbarImageSizeType(1);
}

TEST_F(MainFrame, CommandsFindTheirEntriesThroughTheCatchAll)
{
    Frame frame = MakeFrame();
    // An update without an entry of its own ends enabled; one with an entry
    // ends in that entry's state, after the catch-all passed it on.
    wxUpdateUIEvent unknown(30008);
    // Starts as disabled, so the enabled state read afterwards must have been set on the way
    // through the frame.
    unknown.Enable(false);
    frame->ProcessWindowEvent(unknown);
    EXPECT_TRUE(unknown.GetEnabled());
    wxUpdateUIEvent save(ID_FILE_SAVE_RESULT);
    frame->ProcessWindowEvent(save);
    EXPECT_FALSE(save.GetEnabled()) << "no results to save";
    wxUpdateUIEvent findWhat(ID_FIND_WHAT);
    frame->ProcessWindowEvent(findWhat);
    EXPECT_TRUE(findWhat.GetChecked());

    // A theme beyond the list changes nothing; the first is the current one.
    const wxString theme = ovConfig::Get()->GetSelectedTheme();
    // Lies far behind the last theme in the menu, so it stands for a command whose theme does not
    // exist.
    wxCommandEvent beyond(wxEVT_MENU, ID_VIEW_THEMES_LAYOUT_THEME_FIRST + 20);
    frame->ProcessWindowEvent(beyond);
    EXPECT_EQ(ovConfig::Get()->GetSelectedTheme(), theme);

    // Messages tab, then the command that does nothing.
    wxCommandEvent messages(wxEVT_MENU, ID_ACTIVATE_MSG_TAB);
    frame->ProcessWindowEvent(messages);
    EXPECT_EQ(frame->GetOutputSetup()->GetFindFilesOutput()->GetSelection(), 2);
    // Nothing is compared after this one; it only has to come back without trouble.
    wxCommandEvent openFolder(wxEVT_MENU, ID_OPEN_FOLDER);
    frame->ProcessWindowEvent(openFolder);
    wxCommandEvent passOn(wxEVT_MENU, 64000);
    // False means that no handler took the event, or that the one that did passed it on.
    EXPECT_FALSE(frame->ProcessWindowEvent(passOn)) << "64000 only passes on";
}

TEST_F(MainFrame, TheMainToolbarRemembersWhetherItIsShown)
{
    Frame frame = MakeFrame();
    // Set to true first, so the false read after hiding shows that the command wrote it.
    ovConfig::Get()->SetToolbarlaststate(true);
    // Takes the place of the toolbar's context menu, whose hide item has the same id 2. The id
    // says nothing about which bar is meant, so the menu goes along as the event's object, with
    // the bar's name in the item.
    wxMenu popup;
    popup.Append(2, "Hide Toolbar - Main", "Main");
    wxCommandEvent hide(wxEVT_MENU, 2);
    hide.SetEventObject(&popup);
    frame->ProcessWindowEvent(hide);
    EXPECT_FALSE(frame->GetPaneManager().GetPane("Main").IsShown());
    EXPECT_FALSE(ovConfig::Get()->GetToolbarlaststate());

    wxMenuBar* bar = frame->GetMenuBar();
    int mainItem = wxNOT_FOUND;
    // The bar's menu id depends on its place among the toolbars, so the range is searched for the
    // label. Ids without an item give null and are passed over, and the loop ends at the first
    // match.
    for (int id = ID_VIEW_TOOLBAR1; id <= ID_VIEW_TOOLBARN && mainItem == wxNOT_FOUND; ++id)
        if (bar->FindItem(id) != nullptr && bar->FindItem(id)->GetItemLabelText() == "Main")
            mainItem = id;
    ASSERT_NE(mainItem, wxNOT_FOUND) << "the View menu lists the toolbar";
    wxCommandEvent show(wxEVT_MENU, mainItem);
    frame->ProcessWindowEvent(show);
    EXPECT_TRUE(frame->GetPaneManager().GetPane("Main").IsShown());
    EXPECT_TRUE(ovConfig::Get()->GetToolbarlaststate());
}

// The view command hides and shows the pane, then two rounds of maximizing and restoring follow.
// The size the pane comes back to has to be the one stored when it was maximized.
TEST_F(MainFrame, TheOutputPaneComesBackAtItsSize)
{
    Frame frame = MakeFrame();
    frame->Show();
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    ovConfig::Get()->SetOutputWindowMaximized(false);
    // A case before may have left the very rectangle this one stores.
    ovConfig::Get()->SetOutputWindowNormalRect(ovConfigRect());
    wxCommandEvent toggle(wxEVT_MENU, CG_ID_VIEW_OUTPUTWINDOW);
    frame->ProcessWindowEvent(toggle);
    EXPECT_FALSE(frame->GetPaneManager().GetPane("Find_What").IsShown());
    frame->ProcessWindowEvent(toggle);
    EXPECT_TRUE(frame->GetPaneManager().GetPane("Find_What").IsShown());

    const ovConfigRect before = ovConfig::Get()->GetOutputWindowNormalRect();
    // The second round shows that a restored pane can be maximized again, so no state is left
    // behind by the first.
    for (int round = 0; round < 2; ++round) {
        wxCommandEvent maximize(wxEVT_MENU, ID_MAXIMIZE_OUTPUT_WINDOW);
        frame->ProcessWindowEvent(maximize);
        EXPECT_TRUE(ovConfig::Get()->GetOutputWindowMaximized());
        frame->ProcessWindowEvent(maximize);
        EXPECT_FALSE(ovConfig::Get()->GetOutputWindowMaximized());
        EXPECT_TRUE(frame->GetPaneManager().GetPane("Find_What").IsShown());
    }
    const ovConfigRect normal = ovConfig::Get()->GetOutputWindowNormalRect();
    EXPECT_NE(normal, before) << "the rectangle before maximizing was stored";
    // The pane's best size is what the docking layout goes by, so this ties the stored rectangle
    // to the size in use.
    EXPECT_EQ(frame->GetPaneManager().GetPane("Find_What").best_size, wxSize(normal.width, normal.height));
}

TEST_F(MainFrame, TheNetworkManagerTakesTheRememberedRemoteChoicesAndGivesThemBack)
{
    ovConfig* config = ovConfig::Get();
    // These have to be in place before the frame is built, as the network manager takes them over
    // at that time.
    config->SetBrowserLastAccount("{b}");
    config->SetDialogSortType(2);
    config->SetCollapseRemoteTree(false);
    config->SetSharedFTPIniFileUpgraded(false);
    Frame frame = MakeFrame();
    auto* manager = dynamic_cast<qor::NetworkManager*>(frame->GetNetManager());
    ASSERT_NE(manager, nullptr);
    const qor::NetManagerConfig net = manager->GetConfig();
    EXPECT_EQ(net.browserLastAccount, "{b}");
    EXPECT_EQ(net.dialogSortType, 2);
    EXPECT_FALSE(net.collapseRemoteTree);
    EXPECT_TRUE(config->GetSharedFTPIniFileUpgraded()) << "the older accounts file is merged once";

    // The settings are changed behind the manager's back. Saving must then write the manager's own
    // values over them, so "{b}" and 2 come back.
    config->SetBrowserLastAccount("{changed}");
    config->SetDialogSortType(0);
    frame->SaveRemoteSettings();
    EXPECT_EQ(config->GetBrowserLastAccount(), "{b}");
    EXPECT_EQ(config->GetDialogSortType(), 2);
}

// Goes from the picture to the action: the button is drawn into a bitmap and compared with its
// image, then clicked, and last pressed and released elsewhere.
TEST_F(MainFrame, TheOutputPanesOwnButtonIsDrawnAndMaximizesIt)
{
    Frame frame = MakeFrame();
    frame->Show();
    ovConfig::Get()->SetOutputWindowMaximized(false);
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    ovAuiManager& manager = frame->GetPaneManager();
    const wxRect button = manager.CustomButtonRect(manager.GetPane("Find_What"), ovMain::kOutputPaneButton);
    ASSERT_FALSE(button.IsEmpty());
    EXPECT_TRUE(manager.CustomButtonRect(manager.GetPane("File View"), ovMain::kOutputPaneButton).IsEmpty());

    // As large as the frame's client area, so that a position in the frame is the same position in
    // the bitmap. The black ground cannot pass for the picture.
    wxBitmap canvas(frame->GetClientSize());
    {
        wxMemoryDC dc(canvas);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        manager.DrawCustomButtons(dc);
    }
    const wxImage drawn = canvas.ConvertToImage();
    const wxImage picture = static_cast<qorThemes::qorDockArt*>(manager.GetArtProvider())
                                ->GetCustomButtonImage(ovMain::kOutputPaneButton, 0)
                                .ConvertToImage();
    // Only pixels that are fully opaque are compared, since a partly transparent one takes on some
    // of the ground below it.
    bool differs = false;
    for (int y = 0; y < picture.GetHeight() && !differs; ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (!picture.HasAlpha() || picture.GetAlpha(x, y) == 255) {
                // The picture is expected in the middle of the button: with a button 20 pixels
                // wide and a picture of 16, its first column lies (20 - 16) / 2 = 2 pixels in.
                const int cx = button.x + (button.width - picture.GetWidth()) / 2 + x;
                const int cy = button.y + (button.height - picture.GetHeight()) / 2 + y;
                if (drawn.GetRed(cx, cy) != picture.GetRed(x, y) || drawn.GetGreen(cx, cy) != picture.GetGreen(x, y) ||
                    drawn.GetBlue(cx, cy) != picture.GetBlue(x, y))
                    differs = true;
            }
    EXPECT_FALSE(differs) << "the button shows the frame's own picture";

    const wxPoint centre(button.x + button.width / 2, button.y + button.height / 2);
    // The event is handed to the frame's chain of event handlers, where the docking manager sits
    // in front of the frame, so the manager sees it as it would see a real click.
    const auto click = [&](wxEventType type, wxPoint at) {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(frame.get());
        frame->ProcessWindowEvent(event);
    };
    click(wxEVT_LEFT_DOWN, centre);
    click(wxEVT_LEFT_UP, centre);
    EXPECT_TRUE(ovConfig::Get()->GetOutputWindowMaximized());

    // The first click has changed the layout, so the button's place is asked for again.
    click(wxEVT_LEFT_DOWN, manager.CustomButtonRect(manager.GetPane("Find_What"), ovMain::kOutputPaneButton)
                               .GetTopLeft());
    click(wxEVT_LEFT_UP, wxPoint(0, 0));
    EXPECT_TRUE(ovConfig::Get()->GetOutputWindowMaximized()) << "a release away from the button cancels the click";
    // The settings outlive the frame; later tests should not start with a maximized pane.
    ovConfig::Get()->SetOutputWindowMaximized(false);
}

// For a floating pane both commands mean "dock it again", not hide it and not just maximize it.
// The second half stores a layout with the pane off every display and opens a new frame from it.
TEST_F(MainFrame, ATornOffOutputPaneComesBackDocked)
{
    ovConfig::Get()->SetOutputWindowMaximized(false);
    {
        Frame frame = MakeFrame();
        frame->Show();
        ovAuiManager& manager = frame->GetPaneManager();
        // The casts give the two enumerators one common type, which the list in the loop needs.
        for (const int command : {int(CG_ID_VIEW_OUTPUTWINDOW), int(ovMain::kOutputPaneButton)}) {
            manager.GetPane("Find_What").Float().FloatingPosition(200, 150).FloatingSize(500, 300);
            // Changes to a pane's record take effect only with Update; before it the pane has not
            // really left its dock.
            manager.Update();
            ASSERT_TRUE(manager.GetPane("Find_What").IsFloating());
            wxCommandEvent event(wxEVT_MENU, command);
            frame->ProcessWindowEvent(event);
            const wxAuiPaneInfo& output = manager.GetPane("Find_What");
            EXPECT_FALSE(output.IsFloating()) << command;
            EXPECT_TRUE(output.IsShown()) << command;
            EXPECT_EQ(output.dock_direction, wxAUI_DOCK_BOTTOM) << command;
        }
        // The second command is the pane's maximize button, so the flag is cleared before the
        // layout is saved.
        ovConfig::Get()->SetOutputWindowMaximized(false);
        // Torn off and left where no display shows it.
        manager.GetPane("Find_What").Float().FloatingPosition(30000, 200).FloatingSize(500, 300);
        manager.Update();
        ovConfig::Get()->SetFramesPerspective(manager.SaveLayout());
    }
    Frame frame = MakeFrame();
    const wxAuiPaneInfo& output = frame->GetPaneManager().GetPane("Find_What");
    EXPECT_FALSE(output.IsFloating()) << "a layout that strands a pane loads as the built-in one";
    EXPECT_EQ(output.dock_direction, wxAUI_DOCK_BOTTOM);
}

TEST_F(MainFrame, AMaximizedOutputPaneTakesTheRoomBelowThePathList)
{
    ovConfig::Get()->SetOutputWindowMaximized(false);
    Frame frame = MakeFrame();
    frame->Show();
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    wxWindow* output = frame->GetOutputSetup();
    // Measured after the pumping above, when the first layout has settled; the growth is judged
    // against this height.
    const int before = output->GetSize().y;
    wxCommandEvent maximize(wxEVT_MENU, ID_MAXIMIZE_OUTPUT_WINDOW);
    frame->ProcessWindowEvent(maximize);
    // The path list marks how far up the output pane may reach when it is maximized.
    const wxWindow* list = frame->GetFinderSetup()->GetFWSetup()->GetPathList();
    int listBottom = 0;
    int outputTop = 0;
    // The window manager's frame takes the new layout a moment later.
    olvex::test::PumpWindowsUntil(
        [&] {
            // The two windows have different parents, so both edges go through screen coordinates
            // into those of the frame before they are compared.
            listBottom = frame->ScreenToClient(list->GetScreenPosition()).y + list->GetSize().y;
            outputTop = frame->ScreenToClient(output->GetScreenPosition()).y;
            return output->GetSize().y > before && outputTop <= listBottom + 60;
        },
        3000);
    EXPECT_GT(output->GetSize().y, before) << "the results grow";
    // The 60 pixels leave room for what lies between the list and the output pane, such as borders
    // and the caption.
    EXPECT_LE(outputTop, listBottom + 60) << "up to just below the path list";
    // The same command a second time undoes the maximizing.
    frame->ProcessWindowEvent(maximize);
    ovConfig::Get()->SetOutputWindowMaximized(false);
}

// Sends made-up mouse events straight to the splitter, so the pointer and the window manager have
// no part in it. A later test does the same drag with the real pointer.
TEST_F(MainFrame, TheDividerBeforeThePreviewMovesWithTheMouse)
{
    Frame frame = MakeFrame();
    frame->Show();
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    ovFWOutput* output = frame->GetOutputSetup()->GetFindFilesOutput();
    output->ShowPreview(true);
    wxSplitterWindow* splitter = output->GetSplitter();
    olvex::test::PumpWindowsUntil([] { return false; }, 100);
    ASSERT_TRUE(splitter->IsSplit());
    const int from = splitter->GetSashPosition();
    const int y = splitter->GetClientSize().y / 2;
    const auto mouse = [&](wxEventType type, int x) {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        // The button counts as held during press and motion and as free on release; a motion
        // without it would be plain movement and not a drag.
        event.SetLeftDown(type != wxEVT_LEFT_UP);
        event.SetEventObject(splitter);
        splitter->GetEventHandler()->ProcessEvent(event);
    };
    // The middle of the sash. With the sash at 500 and 5 pixels wide, the press falls on 502 and
    // the release on 382, and the sash should end near 380.
    const int at = from + splitter->GetSashSize() / 2;
    mouse(wxEVT_LEFT_DOWN, at);
    mouse(wxEVT_MOTION, at - 120);
    mouse(wxEVT_LEFT_UP, at - 120);
    // Two pixels of play allow for rounding in where the sash was grabbed.
    EXPECT_NEAR(splitter->GetSashPosition(), from - 120, 2) << "width " << splitter->GetClientSize().x;
}

TEST(ScreenshotMainFrame, MainFrame)
{
    SetupConfigPaths(wxString(), wxString());
    ovConfig::Get()->Setmode(0);
    Frame frame(new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
    olvex::test::SaveScreenshot(frame.get(), "MainFrame");
    wxCommandEvent duplicates(ID_FIND_DUPLICATE, ID_FIND_DUPLICATE);
    frame->ProcessWindowEvent(duplicates);
    olvex::test::SaveScreenshot(frame.get(), "MainFrameDuplicates");
    // Set back to find files, since the command above changed the mode in the settings.
    ovConfig::Get()->Setmode(0);
}

// The theme library as the program sets it up at start-up, gone with the
// object.
struct StartedThemes {
    // The library has to exist before the built-in themes are added, and the user's files come
    // after those, which puts them behind the built-in ones in the menu. Declare this object
    // before the frame, so that the frame is destroyed first.
    explicit StartedThemes(const wxString& customFolder, const char* selected = "Slate")
    {
        qorThemes::ThemeLibrary::Init(2);
        qorThemes::ThemeLibrary::Get()->InitDefaultThemes(selected);
        qorThemes::LoadCustomThemes(customFolder);
    }
    // With the library gone, the theme is applied once more, so that controls do not go on with
    // colours from the one just removed.
    ~StartedThemes()
    {
        qorThemes::ThemeLibrary::Done();
        qorThemes::ApplyThemeToAllControls();
    }
};

TEST_F(MainFrame, TheThemesMenuListsTheUsersThemeFiles)
{
    olvex::test::TempDir folder;
    // A theme file with a single colour is enough: the test only looks for that colour once the
    // theme is chosen.
    folder.WriteFile("Mine.bn-theme", "<BNTheme><Window><Color ID=\"ID_APPLICATION_BACKGROUND\" "
                                      "Value=\"#102030\"/></Window></BNTheme>");
    const StartedThemes themes(folder.WxPath());
    // Kept so that the last line can put it back; choosing a theme writes to the settings.
    const wxString selected = ovConfig::Get()->GetSelectedTheme();
    Frame frame = MakeFrame();
    wxMenu* holder = nullptr;
    // Besides the item, this call finds the menu that holds it, and that is the one the themes are
    // listed in.
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_VIEW_THEMES_MANAGE_THEMES, &holder), nullptr);
    ASSERT_NE(holder, nullptr);
    const int first = ID_VIEW_THEMES_LAYOUT_THEME_FIRST;
    ASSERT_NE(holder->FindItem(first + 7), nullptr);
    EXPECT_EQ(holder->FindItem(first + 7)->GetItemLabelText(), "Slate");
    // Searching by label gives the item's id. The built-in themes take first + 0 to first + 9, so
    // the first theme from a file gets first + 10.
    const int mine = holder->FindItem("Mine");
    EXPECT_EQ(mine, first + 10) << "after the ten built-in themes";

    wxUpdateUIEvent slate(first + 7);
    frame->ProcessWindowEvent(slate);
    EXPECT_TRUE(slate.GetChecked()) << "Slate is the theme of a first start";
    frame->RefreshLayout();
    olvex::test::SaveScreenshot(frame.get(), "MainFrameSlate");

    // Goes through the same command as a click in the menu, so both the stored name and the
    // colours in use must change.
    wxCommandEvent choose(wxEVT_MENU, mine);
    frame->ProcessWindowEvent(choose);
    EXPECT_EQ(ovConfig::Get()->GetSelectedTheme(), "Mine");
    EXPECT_EQ(qorThemes::GetCurrentThemeOrDefault()->windowColors.applicationBackground.color.ToString(), "#102030");
    ovConfig::Get()->SetSelectedTheme(selected);
}

// A menu configuration may put a theme's command into a sub-menu of the
// Themes menu: the rebuild replaces only the theme items of the menu itself.
TEST_F(MainFrame, TheThemesMenuRebuildLeavesAThemeCommandInASubMenu)
{
    olvex::test::TempDir folder;
    const StartedThemes themes(folder.WxPath());
    Frame frame = MakeFrame();
    wxMenu* holder = nullptr;
    ASSERT_NE(frame->GetMenuBar()->FindItem(ID_VIEW_THEMES_MANAGE_THEMES, &holder), nullptr);
    const int first = ID_VIEW_THEMES_LAYOUT_THEME_FIRST;
    auto* more = new wxMenu;
    // Uses the id of a theme that the menu above lists as well, so a rebuild that removed items by
    // id at every depth would take this one too.
    more->Append(first + 3, "Nested");
    holder->AppendSubMenu(more, "More");
    // Counted with the sub-menu in place. The same count after the rebuild means that the old
    // theme items were replaced and not added to.
    const size_t items = holder->GetMenuItemCount();

    frame->AddThemesToMenuBar();

    EXPECT_EQ(holder->GetMenuItemCount(), items) << "each theme once, and the sub-menu";
    // FindChildItem looks only at a menu's own items. FindItem would go into sub-menus and could
    // not tell the two items with this id apart.
    ASSERT_NE(more->FindChildItem(first + 3), nullptr);
    EXPECT_EQ(more->FindChildItem(first + 3)->GetItemLabelText(), "Nested");
    ASSERT_NE(holder->FindChildItem(first + 7), nullptr);
    EXPECT_EQ(holder->FindChildItem(first + 7)->GetItemLabelText(), "Slate");
}

// The colour the status bar shows left of its first text.
wxColour StatusBarGround(wxStatusBar* bar)
{
    // Taken from the window as it is shown, so it tests what was painted and not what the theme
    // says. The point lies 2 pixels in from the left, at half the height.
    const wxImage shown = olvex::test::CaptureWindow(bar);
    const int y = shown.GetHeight() / 2;
    return wxColour(shown.GetRed(2, y), shown.GetGreen(2, y), shown.GetBlue(2, y));
}

// One switch from a light theme to Slate, followed through each part with colours of its own. For
// panes, tabs and toolbars the art provider's colours are compared with the theme's, for the
// status bar a painted pixel.
TEST_F(MainFrame, AThemeSwitchReachesPanesNotebooksToolbarsAndTheStatusBar)
{
    olvex::test::TempDir folder;
    // Starts with another theme than the one chosen below, so that each colour has something to
    // change from.
    const StartedThemes themes(folder.WxPath(), "Modern Light");
    const wxString selected = ovConfig::Get()->GetSelectedTheme();
    Frame frame = MakeFrame();
    frame->RefreshLayout();
    olvex::test::SaveScreenshot(frame.get(), "MainFrameModernLight");
    const wxIconBundle& icons = frame->GetIcons();
    ASSERT_EQ(icons.GetIconCount(), 4u) << "the program's picture in four sizes";
    // Without a fallback, a size that is missing gives an invalid icon instead of a scaled
    // neighbour, so each size has to be there itself.
    for (const int size : {16, 24, 32, 48})
        EXPECT_TRUE(icons.GetIcon(size, wxIconBundle::FALLBACK_NONE).IsOk()) << size;
    const wxColour lightStatus = StatusBarGround(frame->GetStatusBar());

    wxCommandEvent slate(wxEVT_MENU, ID_VIEW_THEMES_LAYOUT_THEME_FIRST + 7);
    frame->ProcessWindowEvent(slate);
    frame->RefreshLayout();
    // Taken after the switch, since the current theme is a different one from here on.
    const qorThemes::WindowColors& colours = qorThemes::GetCurrentThemeOrDefault()->windowColors;
    EXPECT_NE(StatusBarGround(frame->GetStatusBar()), lightStatus) << "the status bar follows the theme";

    auto* dockArt = dynamic_cast<qorThemes::qorDockArt*>(frame->GetPaneManager().GetArtProvider());
    ASSERT_NE(dockArt, nullptr);
    EXPECT_EQ(static_cast<qorThemes::ThemePropertyDockArt*>(dockArt->GetThemeProperty())->captionBackground,
              colours.dockableWindowCaptionBackgroundGradient);
    auto* tabArt = dynamic_cast<qorThemes::qorTabArt*>(frame->GetFileViewNotebook()->GetArtProvider());
    ASSERT_NE(tabArt, nullptr);
    EXPECT_EQ(static_cast<qorThemes::ThemePropertyTabArt*>(tabArt->GetThemeProperty())->background,
              colours.filetabBackground);
    // Counts the bars that were compared, as the loop alone would also pass if it found none.
    int toolbars = 0;
    wxAuiPaneInfoArray& panes = frame->GetPaneManager().GetAllPanes();
    for (size_t i = 0; i < panes.GetCount(); ++i)
        if (auto* toolbar = dynamic_cast<qorThemes::qorAuiToolBar*>(panes[i].window)) {
            auto* art = dynamic_cast<qorThemes::qorToolBarArt*>(toolbar->GetArtProvider());
            ASSERT_NE(art, nullptr);
            EXPECT_EQ(static_cast<qorThemes::ThemePropertyToolBarArt*>(art->GetThemeProperty())->background,
                      colours.toolbarGradient);
            ++toolbars;
        }
    EXPECT_GT(toolbars, 0);
    ovConfig::Get()->SetSelectedTheme(selected);
}


// The colour the menu bar shows right of its last title, in the frame as the
// X server has it.
wxColour MenuBarGround(ovMain* frame)
{
    // The whole frame is captured and the menu bar's place in it taken from GTK. For a bar 1100
    // pixels wide at the left edge the point is x = 1096, right of the last title unless the
    // titles fill the bar.
    const wxImage shown = olvex::test::CaptureWindow(frame);
    GtkAllocation bar;
    gtk_widget_get_allocation(frame->GetMenuBar()->GetHandle(), &bar);
    const int x = bar.x + bar.width - 4;
    const int y = bar.y + bar.height / 2;
    return wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y));
}

TEST_F(MainFrame, TheMenuBarTakesTheThemesColour)
{
    olvex::test::TempDir folder;
    // Both ends of the gradient have the same colour, so it does not matter at which height the
    // pixel is read.
    folder.WriteFile("Bar.bn-theme", "<BNTheme><Window><Gradient ID=\"ID_MENU_BAR_BACKGROUND_GRADIENT\" "
                                     "Start=\"#a02040\" Finish=\"#a02040\"/></Window></BNTheme>");
    const StartedThemes themes(folder.WxPath());
    const wxString selected = ovConfig::Get()->GetSelectedTheme();
    Frame frame = MakeFrame();
    frame->RefreshLayout();
    // Looks up the current theme at each call, so after a switch it gives the new theme's colour.
    const auto barColour = [] {
        return qorThemes::ToWxColour(qorThemes::GetCurrentThemeOrDefault()->windowColors.menuBarBackgroundGradient.finish);
    };
    // Both colours are compared as text, so a failure shows them in readable form.
    EXPECT_EQ(MenuBarGround(frame.get()).GetAsString(wxC2S_HTML_SYNTAX), barColour().GetAsString(wxC2S_HTML_SYNTAX))
        << "Slate";
    for (const char* name : {"Bar", "Modern Light"}) {
        wxMenu* holder = nullptr;
        // The menu is searched again in each round, because a theme command may have rebuilt its
        // items. No layout refresh follows the command here: the bar has to change its colour
        // through the command alone.
        ASSERT_NE(frame->GetMenuBar()->FindItem(ID_VIEW_THEMES_MANAGE_THEMES, &holder), nullptr);
        wxCommandEvent choose(wxEVT_MENU, holder->FindItem(name));
        frame->ProcessWindowEvent(choose);
        EXPECT_EQ(MenuBarGround(frame.get()).GetAsString(wxC2S_HTML_SYNTAX),
                  barColour().GetAsString(wxC2S_HTML_SYNTAX))
            << name;
    }
    ovConfig::Get()->SetSelectedTheme(selected);
}


// True when some row of the part has more than one colour: the bar's own
// ground runs from top to bottom, so only a picture changes along a row.
bool ShowsSomething(const wxImage& part)
{
    // Each row is compared with its own first pixel, so a gradient from top to bottom counts as
    // empty. The first difference ends the search, and an image without pixels gives false.
    for (int y = 0; y < part.GetHeight(); ++y)
        for (int x = 1; x < part.GetWidth(); ++x)
            if (part.GetRed(x, y) != part.GetRed(0, y) || part.GetGreen(x, y) != part.GetGreen(0, y) ||
                part.GetBlue(x, y) != part.GetBlue(0, y))
                return true;
    return false;
}

// Checks each tool for a normal and a disabled picture and then for something painted in its slot
// on the screen. It also checks that separators stand only between tools.
TEST_F(MainFrame, EveryToolOfTheMainToolbarShowsItsPicture)
{
    olvex::test::TempDir folder;
    const StartedThemes themes(folder.WxPath());
    Frame frame = MakeFrame();
    frame->RefreshLayout();
    auto* main = dynamic_cast<wxAuiToolBar*>(frame->GetPaneManager().GetPane("Main").window);
    ASSERT_NE(main, nullptr);
    // The bar as the frame shows it on the screen.
    const wxImage frameShown = olvex::test::CaptureWindow(frame.get());
    ASSERT_TRUE(frameShown.IsOk());
    int barX = 0;
    int barY = 0;
    // The bar's corner is converted into the frame's coordinates, so the bar can be cut out of the
    // capture.
    ASSERT_TRUE(gtk_widget_translate_coordinates(main->GetHandle(), frame->GetHandle(), 0, 0, &barX, &barY));
    const wxImage shown = frameShown.GetSubImage(wxRect(wxPoint(barX, barY), main->GetSize()));
    // Starts as true, so that a separator in first place fails like one that follows another. A
    // true left over after the loop means the bar ends in a separator or has no tools.
    bool afterSeparator = true;
    int disabled = 0;
    for (size_t i = 0; i < main->GetToolCount(); ++i) {
        wxAuiToolBarItem* tool = main->FindToolByIndex(static_cast<int>(i));
        if (tool->GetKind() == wxITEM_SEPARATOR) {
            EXPECT_FALSE(afterSeparator) << "a separator at " << i << " follows another or starts the bar";
            afterSeparator = true;
            continue;
        }
        afterSeparator = false;
        // Tools that hold a control draw no picture of their own; they only count as something
        // between separators.
        if (tool->GetWindow() != nullptr)
            continue;
        disabled += (tool->GetState() & wxAUI_BUTTON_STATE_DISABLED) != 0;
        ASSERT_TRUE(tool->GetBitmapFor(main).IsOk()) << tool->GetLabel();
        EXPECT_TRUE(tool->GetDisabledBitmapFor(main).IsOk()) << tool->GetLabel() << ": our own grey picture";
        wxRect slot = main->GetToolRect(tool->GetId());
        // Cuts 3 pixels off each side, so that a border around the tool does not pass for a
        // picture: a slot of 30 by 28 leaves 24 by 22.
        slot.Deflate(3);
        EXPECT_TRUE(ShowsSomething(shown.GetSubImage(slot))) << tool->GetLabel() << " shows an empty slot";
    }
    EXPECT_FALSE(afterSeparator) << "the bar ends in a separator";
    // Without a disabled tool on the bar, the loop would not have looked at a grey picture on the
    // screen at all.
    EXPECT_GT(disabled, 0) << "the disabled tools are among those checked";
}

TEST(ScreenshotMainFrame, MainFrameInBothThemes)
{
    SetupConfigPaths(wxString(), wxString());
    ovConfig::Get()->Setmode(0);
    olvex::test::TempDir folder;
    const StartedThemes themes(folder.WxPath(), "Modern Light");
    Frame frame(new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                           wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
    frame->RefreshLayout();
    olvex::test::SaveThemedScreenshots(frame.get(), "MainFrame");
    // Slate is chosen explicitly, so the check does not depend on which theme the screenshots
    // ended with.
    ASSERT_TRUE(olvex::test::SelectTheme("Slate"));
    const qorThemes::WindowColors& slate = qorThemes::GetCurrentThemeOrDefault()->windowColors;
    EXPECT_EQ(MenuBarGround(frame.get()).GetAsString(wxC2S_HTML_SYNTAX),
              qorThemes::ToWxColour(slate.menuBarBackgroundGradient.finish).GetAsString(wxC2S_HTML_SYNTAX));
}

}  // namespace

// The pointer itself, through the X server: the sash is grabbed where it is
// drawn and dragged to the left.
TEST_F(MainFrame, TheDividerBeforeThePreviewFollowsARealDrag)
{
    Frame frame = MakeFrame();
    // At the top left of the display the divider is on the screen, where the pointer can reach it.
    frame->Move(0, 0);
    frame->Show();
    // No other window may cover the divider, as the pointer acts on whatever is on top.
    frame->Raise();
    ovFWOutput* output = frame->GetOutputSetup()->GetFindFilesOutput();
    output->ShowPreview(true);
    wxSplitterWindow* splitter = output->GetSplitter();
    // The divider can be grabbed only when it is really on the screen; the extra pause after this
    // lets its position settle before it is read.
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return splitter->IsShownOnScreen() && splitter->IsSplit(); }, 5000));
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    const int from = splitter->GetSashPosition();
    // The simulator works in screen coordinates, so the middle of the sash is converted from those
    // of the splitter.
    const wxPoint grab = splitter->ClientToScreen(wxPoint(from + splitter->GetSashSize() / 2, splitter->GetClientSize().y / 2));
    wxUIActionSimulator pointer;
    pointer.MouseMove(grab);
    olvex::test::PumpWindowsUntil([] { return false; }, 100);
    pointer.MouseDown();
    olvex::test::PumpWindowsUntil([] { return false; }, 100);
    // Six moves of 20 pixels make 120 in all. Small steps with the event loop in between give the
    // splitter motion to follow while the button is down.
    for (int step = 1; step <= 6; ++step) {
        pointer.MouseMove(grab - wxPoint(20 * step, 0));
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
    }
    pointer.MouseUp();
    // Asks for 100 of the 120 pixels, since a real pointer does not promise an exact end point.
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return splitter->GetSashPosition() <= from - 100; }, 5000))
        << "from " << from << " to " << splitter->GetSashPosition();
    // The place the user chose outlasts later sizing: a wider frame widens
    // the list, the preview keeps its width.
    const int moved = splitter->GetSashPosition();
    // Only the height changes, so the divider must stay exactly where the drag left it.
    frame->SetSize(frame->GetSize() + wxSize(0, 40));
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    EXPECT_EQ(splitter->GetSashPosition(), moved);
    frame->SetSize(frame->GetSize() + wxSize(60, 0));
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    // The position is counted from the left. If the drag ended at 500, for example, a frame 60
    // pixels wider has to put it at 560, which leaves the preview's width as it was.
    EXPECT_EQ(splitter->GetSashPosition(), moved + 60);
}

// Maximizing is the window manager's work (there is none here): the frame
// is given the display's room as a maximize would, and back.
TEST_F(MainFrame, RoomTheFrameGainsGoesToTheResults)
{
    ovConfig::Get()->SetOutputWindowMaximized(false);
    Frame frame = MakeFrame();
    frame->Move(0, 0);
    frame->Show();
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    wxWindow* output = frame->GetOutputSetup();
    wxWindow* setup = frame->GetFinderSetup();
    // The size to go back to, and the measure for how much height is gained.
    const wxSize restored = frame->GetSize();
    const int outputBefore = output->GetSize().y;
    const int setupBefore = setup->GetSize().y;
    const wxRect screen = wxGetClientDisplayRect();
    // On a display with little more room than the frame already has, the growth would be too small
    // to say anything, so the test stops here.
    ASSERT_GT(screen.height, restored.y + 100);
    frame->SetSize(screen);
    // Waits for any change of height, not for the expected one, so that a wrong share shows up in
    // the comparison below.
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return output->GetSize().y != outputBefore; }, 5000))
        << "the results did not grow";
    // If the frame grows from 760 to 1000, for example, the output pane must gain all 240, and the
    // setup panel none.
    EXPECT_EQ(output->GetSize().y - outputBefore, frame->GetSize().y - restored.y) << "all the height gained";
    EXPECT_EQ(setup->GetSize().y, setupBefore);
    frame->SetSize(wxRect(wxPoint(0, 0), restored));
    // On the way back the exact old height is waited for, so growing and shrinking have to cancel
    // out.
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return output->GetSize().y == outputBefore; }, 5000))
        << output->GetSize().y << " in place of " << outputBefore;
    EXPECT_EQ(setup->GetSize().y, setupBefore);
}

// A setup panel larger than the room it gets scrolls, with bars that show
// it goes on (they take their room rather than float over the panel only
// while the pointer moves), whichever mode was shown first.
TEST_F(MainFrame, ASetupPanelLargerThanItsRoomScrolls)
{
    ovConfig::Get()->Setmode(1);
    Frame frame = MakeFrame();
    // Smaller than either setup panel needs in both directions; the assertions in the loop make
    // sure of it before anything else is checked.
    frame->SetSize(640, 520);
    frame->Show();
    olvex::test::PumpWindowsUntil([] { return false; }, 300);
    FinderSetup* finder = frame->GetFinderSetup();
    // Starts with the mode the frame was opened in and then changes to the other, so a panel shown
    // later is measured as well.
    for (int mode : {1, 0}) {
        finder->ShowMode(mode);
        olvex::test::PumpWindowsUntil([] { return false; }, 300);
        // The two panels have different types, and the cast gives both branches a common one.
        wxWindow* panel = mode == 1 ? static_cast<wxWindow*>(finder->GetFDSetup()) : finder->GetFWSetup();
        const wxSize least = panel->GetEffectiveMinSize();
        ASSERT_LT(finder->GetSize().x, least.x) << mode;
        ASSERT_LT(finder->GetSize().y, least.y) << mode;
        // The area to scroll over is the panel's least size with 10 pixels more each way, while
        // the panel itself keeps exactly its least size and is not squeezed.
        EXPECT_EQ(finder->GetVirtualSize(), least + wxSize(10, 10)) << mode;
        EXPECT_EQ(panel->GetSize(), least) << mode;
        // A bar that takes room makes the client area smaller than the window; one that floats
        // over the panel would leave both the same.
        EXPECT_LT(finder->GetClientSize().x, finder->GetSize().x) << "a vertical bar shows, mode " << mode;
        EXPECT_LT(finder->GetClientSize().y, finder->GetSize().y) << "a horizontal bar shows, mode " << mode;
    }
    ovConfig::Get()->Setmode(0);
}

// The frame's place goes into the settings when it closes, moved but not
// resized, and the next frame opens there.
TEST_F(MainFrame, TheFramesPlaceIsKeptAcrossAClose)
{
    // Closed by the test itself and deleted by its own close, so no smart pointer owns it.
    auto* first = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxPoint(130, 90), wxSize(900, 640),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    first->Show();
    // The move should start from a frame that is already in place, or a late first placement could
    // undo it.
    olvex::test::PumpWindowsUntil([&] { return first->GetPosition() == wxPoint(130, 90); }, 2000);
    first->Move(260, 170);
    bool gone = false;
    first->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
        // The destruction of child windows is reported up to the frame as well, so only the event
        // for the frame itself counts.
        gone = gone || event.GetEventObject() == first;
        event.Skip();
    });
    first->Close(true);
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return gone; }, 60000));
    // Read once the frame is gone, when nothing of it can still change the stored place.
    const ovConfigRect state = ovConfig::Get()->GetState();
    // The position comes from the move, the size from the constructor: a move without a resize has
    // to be enough to be stored.
    EXPECT_EQ(wxRect(state.x, state.y, state.width, state.height), wxRect(260, 170, 900, 640));
    // The stored values are passed in by hand, so this part checks that they put a new frame in
    // the same place, with no shift for a title bar or border.
    Frame next(new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxPoint(state.x, state.y), wxSize(state.width, state.height),
                          wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU));
    next->Show();
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([&] { return next->GetPosition() == wxPoint(260, 170); }, 2000))
        << next->GetPosition().x << "," << next->GetPosition().y;
}

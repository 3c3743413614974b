/*
 * Drives the explorer's folder tree, and the browse variant used in dialogs, by sending wx events
 * straight to their handlers and then checking the disk, the settings, the list beside the tree
 * and the host's path fields. Each tree test gets a fresh temporary folder and window from the
 * fixture, whose scripted prompts stand in for menus and questions. Effects that are queued are
 * awaited with PumpUntil; the rest are checked right after the event. The dialog tests build their
 * own folders and dialogs.
 */
#include "dialogs/explorer/ovDirCtrl.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "dialogs/explorer/ExplorerLayoutEvent.h"
#include "dialogs/explorer/ovBrowseDialog.h"
#include "dialogs/explorer/ovBrowseFolderCtrl.h"
#include "tests/dialogs/ExplorerTestKit.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace olvex::test;

// Gives each test a small folder tree on disk and a window showing it. The helpers select an item
// without side effects, right-click it and send a menu command, which is the order the context
// menu tests follow. The tree and treeCtrl pointers are borrowed from the window and are valid
// only while it lives.
class FolderTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // "New folder" and "New folder0" are both taken on purpose, which leaves "New folder1" as
        // the next free name for the new-folder test.
        fs::create_directories(dir / "root/docs/New folder");
        fs::create_directories(dir / "root/docs/New folder0");
        fs::create_directories(dir / "root/other");
        dir.WriteFile("root/docs/inside.txt", "x");
        dir.WriteFile("root/plain.txt", "x");
        root = wxString::FromUTF8(dir / "root");
        window = std::make_unique<ExplorerWindow>(root);
        tree = window->tree;
        treeCtrl = tree->GetTreeCtrl();
    }

    // Selects the path without the pane's reactions; its item.
    wxTreeItemId Select(const std::string& relative)
    {
        // "/" stands for the file system root itself; any other text is taken relative to the
        // temporary root.
        const wxString path = relative == "/" ? wxString("/") : root + "/" + wxString::FromUTF8(relative);
        tree->SelectPathQuietly(path);
        return treeCtrl->GetSelection();
    }

    void RightClick(const wxTreeItemId& item)
    {
        wxTreeEvent event(wxEVT_TREE_ITEM_RIGHT_CLICK, treeCtrl, item);
        treeCtrl->GetEventHandler()->ProcessEvent(event);
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(tree);
        tree->GetEventHandler()->ProcessEvent(event);
    }

    // Searches direct children only and returns an invalid item when none has the name, so callers
    // test the result with IsOk.
    wxTreeItemId ChildNamed(const wxTreeItemId& parent, const wxString& name)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = treeCtrl->GetFirstChild(parent, cookie); child.IsOk();
             child = treeCtrl->GetNextChild(parent, cookie)) {
            if (treeCtrl->GetItemText(child) == name)
                return child;
        }
        return wxTreeItemId();
    }

    // Members are destroyed in reverse order, so the window goes first, while the prompts, the
    // folder on disk and the settings still exist.
    TestSettings settings;
    TempDir dir;
    wxString root;
    ScriptedPrompts prompts;
    std::unique_ptr<ExplorerWindow> window;
    ovDirCtrl* tree = nullptr;
    wxTreeCtrl* treeCtrl = nullptr;
};

TEST_F(FolderTreeTest, EnterExpandsACollapsedFolderAndStopsThere)
{
    const wxTreeItemId docs = Select("docs");
    ASSERT_TRUE(docs.IsOk());
    // Collapsed explicitly, so the first Enter has something to expand.
    treeCtrl->Collapse(docs);
    // The second pass presses Enter on the folder that is now open. It must stay open, so Enter
    // may not act as a toggle.
    for (int pass = 0; pass < 2; ++pass) {
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        enter.SetEventObject(treeCtrl);
        treeCtrl->GetEventHandler()->ProcessEvent(enter);
        // An event that isn't skipped is consumed, which keeps the native control from acting on
        // Enter as well. Other keys, like the 'a' below, must be skipped so that the control's own
        // key handling still gets them.
        EXPECT_FALSE(enter.GetSkipped());
        EXPECT_TRUE(treeCtrl->IsExpanded(docs)) << pass;
    }
    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'a';
    treeCtrl->GetEventHandler()->ProcessEvent(other);
    EXPECT_TRUE(other.GetSkipped());
}

TEST_F(FolderTreeTest, NewFolderTakesTheNextFreeNameInLabelEdit)
{
    const wxTreeItemId docs = Select("docs");
    RightClick(docs);
    ASSERT_EQ(prompts.menusShown, 1);
    EXPECT_EQ(prompts.lastMenu, BuildFolderTreeMenu(true, false, {1, 0, true, true}));
    // The folder is created on disk at once, and the label editor then opens on the new name for
    // changing it.
    Command(ExplorerNewFolder);
    EXPECT_TRUE(fs::is_directory(dir / "root/docs/New folder1"));
    wxTextCtrl* editor = treeCtrl->GetEditControl();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetValue(), "New folder1");
    // True discards the edit, so the editor is closed without a rename before the window is torn
    // down.
    treeCtrl->EndEditLabel(treeCtrl->GetSelection(), true);
}

TEST_F(FolderTreeTest, DeleteRemovesTheItemOnlyWhenThePathWent)
{
    wxTreeItemId file = Select("plain.txt");
    ASSERT_TRUE(file.IsOk());
    // First round: the question is answered with no, so both the file and its item must remain.
    prompts.agree = false;
    RightClick(file);
    Command(ExplorerDelete);
    EXPECT_TRUE(fs::exists(dir / "root/plain.txt"));
    // The parent is fetched while the file's item still exists. After the deletion that item is
    // gone, so the later check searches the parent's children by name.
    const wxTreeItemId rootItem = treeCtrl->GetItemParent(file);
    EXPECT_TRUE(ChildNamed(rootItem, "plain.txt").IsOk());

    prompts.agree = true;
    RightClick(file);
    Command(ExplorerDelete);
    EXPECT_FALSE(fs::exists(dir / "root/plain.txt"));
    EXPECT_FALSE(ChildNamed(rootItem, "plain.txt").IsOk());
    // One question for each Delete command, the refused one included.
    EXPECT_EQ(prompts.asked.size(), 2u);
}

TEST_F(FolderTreeTest, AddToFindLocationsFollowsTheModeAndKeepsTheRoot)
{
    RightClick(Select("/"));
    Command(ExplorerAddToLocations);
    RightClick(Select("docs"));
    Command(ExplorerAddToLocations);
    // New paths go to the front, so "docs", added second, comes first. "/" is kept as it is, not
    // shortened to an empty text.
    EXPECT_EQ(window->host.findPaths.GetPaths(), wxSplit(root + "/docs\n/", '\n'));

    // Mode 1 sends the added path to the duplicates' list instead of the find list.
    settings->Setmode(1);
    RightClick(Select("other"));
    Command(ExplorerAddToLocations);
    EXPECT_EQ(window->host.duplicatePaths.GetPaths(), wxArrayString(1, root + "/other"));

    // A double click on a file adds it in find-files mode only.
    wxTreeEvent activate(wxEVT_TREE_ITEM_ACTIVATED, treeCtrl, Select("plain.txt"));
    treeCtrl->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(window->host.duplicatePaths.GetPaths().size(), 1u);
    settings->Setmode(0);
    // The same event is sent again: the mode is read when the event is handled, so now the file is
    // added, in front of the earlier paths.
    treeCtrl->GetEventHandler()->ProcessEvent(activate);
    EXPECT_EQ(window->host.findPaths.GetPaths()[0], root + "/plain.txt");
}

TEST_F(FolderTreeTest, SplitViewFillsTheListButQuietChangesDoNot)
{
    int layoutsToldToTheFrame = 0;
    window->frame->Bind(EVT_EXPLORER_LAYOUT, [&](qor::PayloadEvent&) { ++layoutsToldToTheFrame; });
    Select("docs");
    wxCommandEvent click(wxEVT_BUTTON, tree->GetSplitButton()->GetId());
    click.SetEventObject(tree->GetSplitButton());
    // The click turns the split on: the setting is stored, the tree drops its files because the
    // list shows them, the list fills with the selected folder and the selection survives the
    // change.
    tree->GetSplitButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(settings->GetPlacesSplit());
    EXPECT_TRUE(tree->HasFlag(wxDIRCTRL_DIR_ONLY));
    EXPECT_EQ(window->list->GetCurrentFolder(), root + "/docs");
    EXPECT_EQ(treeCtrl->GetItemText(treeCtrl->GetSelection()), "docs");

    // A quiet selection moves the tree alone; the list stays in "docs". The same holds for
    // ReselectPath and SetPathQuietly below.
    Select("other");
    EXPECT_EQ(window->list->GetCurrentFolder(), root + "/docs");
    tree->ReselectPath(root);
    tree->SetPathQuietly(root + "/docs");
    EXPECT_EQ(window->list->GetCurrentFolder(), root + "/docs");

    // A selection by the user shows the folder unfiltered.
    treeCtrl->SelectItem(ChildNamed(treeCtrl->GetItemParent(Select("docs")), "other"));
    // "docs" was selected quietly just before, so selecting "other" is a real change and reaches
    // the list through the tree's selection event.
    EXPECT_EQ(tree->GetCurrentFolder(), root + "/other");
    EXPECT_EQ(window->list->GetCurrentFolder(), root + "/other");

    // The second click turns the split off again; files return to the tree and "other" stays
    // selected.
    tree->GetSplitButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(settings->GetPlacesSplit());
    EXPECT_FALSE(tree->HasFlag(wxDIRCTRL_DIR_ONLY));
    EXPECT_EQ(treeCtrl->GetItemText(treeCtrl->GetSelection()), "other");
    // The frame hears of a flip through a queued event, so the count reaches 2 only once the event
    // loop has run.
    EXPECT_TRUE(olvex::test::PumpUntil([&] { return layoutsToldToTheFrame == 2; })) << "each flip, queued";
}

// The selected folder renamed in the tree: the list beside it goes on in the
// renamed folder, not in the path that is gone.
TEST_F(FolderTreeTest, RenamingTheSelectedFolderMovesTheSplitViewsListWithIt)
{
    Select("docs");
    // The split is turned on first, so that the list is showing "docs" when the folder is renamed.
    wxCommandEvent click(wxEVT_BUTTON, tree->GetSplitButton()->GetId());
    click.SetEventObject(tree->GetSplitButton());
    tree->GetSplitButton()->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(window->list->GetCurrentFolder(), root + "/docs");

    const wxTreeItemId docs = treeCtrl->GetSelection();
    wxTextCtrl* editor = treeCtrl->EditLabel(docs);
    ASSERT_NE(editor, nullptr);
    editor->SetValue("papers");
    // False accepts the edit, unlike the true in the new-folder test. The folder is renamed on
    // disk before this call returns, but the list may follow later, hence the wait of up to five
    // seconds.
    treeCtrl->EndEditLabel(docs, false);
    ASSERT_TRUE(fs::is_directory(dir / "root/papers"));
    EXPECT_TRUE(olvex::test::PumpUntil([&] { return window->list->GetCurrentFolder() == root + "/papers"; },
                                       std::chrono::seconds(5)))
        << window->list->GetCurrentFolder();
    EXPECT_EQ(tree->GetCurrentFolder(), root + "/papers");
}

// Where the setup panels' folder picker starts: the selected folder, or the
// folder of a selected file.
TEST_F(FolderTreeTest, TheSelectedFolderIsTheSelectedItemsFolder)
{
    Select("docs");
    EXPECT_EQ(tree->GetSelectedFolder(), root + "/docs");
    Select("plain.txt");
    EXPECT_EQ(tree->GetSelectedFolder(), root);
}

TEST_F(FolderTreeTest, SetFiltersAppliesOnlyWhenAccepted)
{
    // The host has no answer yet, which counts as a refusal, so the stored filter stays empty.
    tree->SetFilters();
    EXPECT_EQ(settings->GetExplorerFilter(), "");
    window->host.filterAnswer = "Text files (*.txt)|*.txt|All files (*.*)|*.*";
    Command(ExplorerSetFilters);
    EXPECT_EQ(settings->GetExplorerFilter(), window->host.filterAnswer);
    EXPECT_EQ(tree->GetFilter(), window->host.filterAnswer);
    // Index 0 selects the first description and pattern pair, here *.txt.
    EXPECT_EQ(tree->GetFilterIndex(), 0);
}

// The dialog side of the browse tree: what it was told last.
class BrowseDialog : public wxDialog, public BrowseFolderFields {
public:
    explicit BrowseDialog(const wxString& folder) : wxDialog(nullptr, wxID_ANY, "Select a file/folder")
    {
        auto* panel = new wxPanel(this);
        SetClientSize(320, 240);
        panel->SetSize(GetClientSize());
        // The tree reports its first selection before this constructor ends. The label and chosen
        // members are already initialised by then, so what it writes is kept.
        tree = new ovBrowseFolderCtrl(panel, wxID_ANY, folder, wxEmptyString, 0);
        tree->SetSize(panel->GetClientSize());
    }
    void SetFileFolderText(const wxString& text) override { label = text; }
    void SetChosenPath(const wxString& path) override { chosen = path; }

    ovBrowseFolderCtrl* tree = nullptr;
    wxString label;
    wxString chosen;
};

TEST(ovBrowseFolderCtrl, WritesTheSelectionIntoItsDialog)
{
    TempDir dir;
    fs::create_directories(dir / "pick/inner");
    const wxString pick = wxString::FromUTF8(dir / "pick");
    auto* dialog = new BrowseDialog(pick);
    EXPECT_EQ(dialog->label, "pick");
    EXPECT_EQ(dialog->chosen, pick);
    // The starting folder is selected but not opened, although it has a subfolder.
    EXPECT_FALSE(dialog->tree->GetTreeCtrl()->IsExpanded(dialog->tree->GetTreeCtrl()->GetSelection()));
    EXPECT_EQ(dialog->tree->GetTreeCtrl()->GetPosition().y, 3);

    wxTreeCtrl* tree = dialog->tree->GetTreeCtrl();
    wxTreeItemIdValue cookie;
    wxTreeItemId top = tree->GetFirstChild(tree->GetRootItem(), cookie);
    // The tree's root item is only a parent for the top-level entries, so the "/" entry is found
    // by the path stored in its item data.
    while (top.IsOk() && static_cast<wxDirItemData*>(tree->GetItemData(top))->m_path != "/")
        top = tree->GetNextChild(tree->GetRootItem(), cookie);
    ASSERT_TRUE(top.IsOk());
    tree->SelectItem(top);
    // "/" has no last component to show, so the label is the whole path.
    EXPECT_EQ(dialog->label, "/");
    EXPECT_EQ(dialog->chosen, "/");
    tree->Unselect();
    // A marker text, so that the empty label below can only come from the key-up handler, which
    // reads the selection again and clears both fields when nothing is selected.
    dialog->label = "stale";
    wxKeyEvent keyUp(wxEVT_KEY_UP);
    dialog->tree->GetTreeCtrl()->GetEventHandler()->ProcessEvent(keyUp);
    EXPECT_EQ(dialog->label, "");
    EXPECT_EQ(dialog->chosen, "");
    // Destroy deletes a top-level window later, from the event loop, which is why the dialogs are
    // created with new and not on the stack.
    dialog->Destroy();
}

TEST(ScreenshotOvDirCtrl, ovBrowseDialog)
{
    TempDir dir;
    fs::create_directories(dir / "pick/inner");
    const wxString pick = wxString::FromUTF8(dir / "pick");
    auto* dialog = new ovBrowseDialog(nullptr, "Select a folder", pick);
    EXPECT_EQ(dialog->GetFileFolderField()->GetValue(), "pick");
    EXPECT_EQ(dialog->GetChosenPath(), pick);
    EXPECT_EQ(dialog->GetFolderCtrl()->GetParent()->GetParent(), dialog) << "the tree sits in a placeholder";
    dialog->Show();
    SaveScreenshot(dialog, "ovBrowseDialog");
    // Closing empties the chosen path, so a caller can take an empty path as cancelled. The dialog
    // object must outlive Close, since it is still read and then destroyed below.
    dialog->Close();
    EXPECT_EQ(dialog->GetChosenPath(), "") << "closing chooses nothing";
    dialog->Destroy();
}

TEST(ScreenshotOvDirCtrl, ovBrowseFolderCtrl)
{
    TempDir dir;
    fs::create_directories(dir / "pick/inner");
    auto* dialog = new BrowseDialog(wxString::FromUTF8(dir / "pick"));
    SaveScreenshot(dialog, "ovBrowseFolderCtrl");
    dialog->Destroy();
}

}  // namespace

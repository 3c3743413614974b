/*
 * Runs the explorer's list control in a real window over a temporary folder and checks what it
 * shows, what it changes on disk and what it passes to its host. The helpers select rows and hand
 * wx events straight to the control's event handler, so the handlers run before a helper returns.
 * Row numbers move with sorting and filtering, so RowNamed looks them up afresh. Menus and
 * questions are answered by the scripted prompts, and the tests read their records and the host's
 * afterwards.
 */
#include "dialogs/explorer/placeListCtrl.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "tests/dialogs/ExplorerTestKit.h"
#include "tests/support/Screenshot.h"

namespace {

namespace fs = std::filesystem;
using namespace olvex::test;

std::vector<std::string> Column(placeListCtrl* list, int column)
{
    std::vector<std::string> texts;
    for (long row = 0; row < list->GetItemCount(); ++row)
        texts.push_back(list->GetItemText(row, column).ToStdString());
    return texts;
}

long RowNamed(placeListCtrl* list, const wxString& name)
{
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemText(row) == name)
            return row;
    }
    return -1;
}

// Clears the selected state of every row before setting it on the named ones; the state mask
// leaves other states as they were. When a name is missing, ASSERT_NE returns from this helper
// alone: the test is marked as failed, but its next lines still run.
void SelectOnly(placeListCtrl* list, std::initializer_list<const char*> names)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    for (const char* name : names) {
        const long row = RowNamed(list, name);
        ASSERT_NE(row, -1) << name;
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
}

// The event is built by hand, so it does not move the selection as a real click would: callers
// select rows first. ProcessEvent runs the handlers before it returns.
void Send(placeListCtrl* list, wxEventType type, long row = -1, int column = -1)
{
    wxListEvent event(type, list->GetId());
    event.SetEventObject(list);
    event.m_itemIndex = row;
    event.m_col = column;
    list->GetEventHandler()->ProcessEvent(event);
}

void Command(placeListCtrl* list, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// Right-clicks the rows and picks a command from the menu that came up.
void Choose(placeListCtrl* list, std::initializer_list<const char*> rows, int id)
{
    // The first name also gives the clicked row, so the list of names must not be empty.
    SelectOnly(list, rows);
    Send(list, wxEVT_LIST_ITEM_RIGHT_CLICK, RowNamed(list, *rows.begin()));
    Command(list, id);
}

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(dir / "top/zeta");
        fs::create_directories(dir / "top/..data");
        // The sizes lie on either side of 1024, where the size column changes from bytes to KB.
        // The capital in C.txt tests sorting without regard to case: by byte value it would come
        // before a.txt.
        dir.WriteFile("top/b.log", std::string(1024, 'x'));
        dir.WriteFile("top/a.txt", std::string(1023, 'x'));
        dir.WriteFile("top/C.txt", "");
        // Shown so that the folder "..data" is listed.
        settings->SetExplorerShowHiddenFiles(true);
        top = wxString::FromUTF8(dir / "top");
        window = std::make_unique<ExplorerWindow>(top);
        list = window->list;
        wxString shown = top;
        list->ShowFolder(shown, "", false);
    }

    // Members are destroyed in reverse order, so the window goes before the prompts, the folder
    // and the settings.
    TestSettings settings;
    TempDir dir;
    wxString top;
    ScriptedPrompts prompts;
    std::unique_ptr<ExplorerWindow> window;
    placeListCtrl* list = nullptr;
};

TEST_F(FileListTest, ShowsFoldersFirstWithTheirColumnsAndSortsByHeader)
{
    EXPECT_EQ(list->GetCurrentFolder(), top);
    EXPECT_EQ(Column(list, placeListCtrl::ColumnName),
              (std::vector<std::string>{"..", "..data", "zeta", "a.txt", "b.log", "C.txt"}));
    EXPECT_EQ(Column(list, placeListCtrl::ColumnType), (std::vector<std::string>{"", "Folder", "Folder", "File", "File", "File"}));
    EXPECT_EQ(Column(list, placeListCtrl::ColumnSize),
              (std::vector<std::string>{"", "", "", "1023 bytes", "1.0 KB", "0 bytes"}));
    EXPECT_EQ(list->GetItemText(0, placeListCtrl::ColumnModified), "");
    EXPECT_NE(list->GetItemText(1, placeListCtrl::ColumnModified), "");
    EXPECT_EQ(list->GetItemText(3, placeListCtrl::ColumnPath), " " + top + "/a.txt");
    EXPECT_EQ(list->GetColumnWidth(placeListCtrl::ColumnPath), 0);

    // The list starts in ascending name order, so one click turns it round. Folders still come
    // before files and the parent row stays first.
    Send(list, wxEVT_LIST_COL_CLICK, -1, placeListCtrl::ColumnName);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"..", "zeta", "..data", "C.txt", "b.log", "a.txt"}));
    Send(list, wxEVT_LIST_COL_CLICK, -1, placeListCtrl::ColumnType);
    EXPECT_EQ(list->GetSortMode(), NameDescending);
    // By size the folders keep the order the folder listing gave them.
    Send(list, wxEVT_LIST_COL_CLICK, -1, placeListCtrl::ColumnSize);
    const std::vector<std::string> names = Column(list, 0);
    // Skips the parent row and the two folders. The files follow by their sizes 0, 1023 and 1024;
    // sorted by the shown text, "1.0 KB" would come before "1023 bytes" and so b.log before a.txt.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 3, names.end()),
              (std::vector<std::string>{"C.txt", "a.txt", "b.log"}));
}

TEST_F(FileListTest, FilterAndAFolderThatCannotBeShown)
{
    wxString folder = top;
    // a.txt matches two of the patterns but is listed once. Folders stay whether or not a pattern
    // matches them.
    list->ShowFolder(folder, "*.txt;*.log;a*", false);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"..", "..data", "zeta", "a.txt", "b.log", "C.txt"}));
    list->ShowFolder(folder, "*.log", false);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"..", "..data", "zeta", "b.log"}));

    wxString missing = wxString::FromUTF8(dir / "missing");
    list->ShowFolder(missing, "", false);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(list->GetCurrentFolder(), folder);
    // Refreshing lists the last folder shown with the empty filter of the failed call: six rows,
    // where *.log would give four.
    Command(list, ExplorerRefresh);
    EXPECT_EQ(list->GetItemCount(), 6);
}

TEST_F(FileListTest, ActivatingOpensFoldersAndTheParentRowAndAddsFiles)
{
    // A folder whose name begins with ".." is a folder like any other.
    SelectOnly(list, {"..data"});
    Send(list, wxEVT_LIST_ITEM_ACTIVATED, RowNamed(list, "..data"));
    EXPECT_EQ(list->GetCurrentFolder(), top + "/..data");
    // The calls to back() need an element, so an empty record has to end the test here.
    ASSERT_FALSE(window->host.forwarded.empty());
    EXPECT_EQ(window->host.forwarded.back(), std::make_pair(top + "/..data/", int(ExplorerSelectPathQuietly)));

    SelectOnly(list, {".."});
    Send(list, wxEVT_LIST_ITEM_ACTIVATED, 0);
    EXPECT_EQ(list->GetCurrentFolder(), top);
    EXPECT_EQ(window->host.forwarded.back().first, top + "/");

    SelectOnly(list, {"a.txt"});
    Send(list, wxEVT_LIST_ITEM_ACTIVATED, RowNamed(list, "a.txt"));
    EXPECT_EQ(window->host.findPaths.GetPaths(), wxArrayString(1, top + "/a.txt"));
    EXPECT_EQ(list->GetCurrentFolder(), top);
}

TEST_F(FileListTest, MenuFollowsTheSelectionAndNeverIncludesTheParentRow)
{
    SelectOnly(list, {"..", "a.txt"});
    Send(list, wxEVT_LIST_ITEM_RIGHT_CLICK, 0);
    EXPECT_EQ(prompts.menusShown, 0);

    SelectOnly(list, {"zeta", "a.txt"});
    // Row 1 is ..data, which is not selected: the command below adds the selected zeta and a.txt,
    // not the clicked row.
    Send(list, wxEVT_LIST_ITEM_RIGHT_CLICK, 1);
    ASSERT_EQ(prompts.menusShown, 1);
    EXPECT_EQ(prompts.lastMenu, BuildFileListMenu(true, {1, 1, true, true}));

    Command(list, ExplorerAddToLocations);
    EXPECT_EQ(window->host.findPaths.GetPaths(), wxSplit(top + "/a.txt\n" + top + "/zeta", '\n'));

    settings->Setmode(1);
    Choose(list, {"zeta"}, ExplorerAddToLocations);
    EXPECT_EQ(window->host.duplicatePaths.GetPaths(), wxArrayString(1, top + "/zeta"));
    Choose(list, {"C.txt"}, ExplorerOpen);
    EXPECT_EQ(window->host.opened, std::vector<wxString>{top + "/C.txt"});
}

TEST_F(FileListTest, NewFolderTwiceEachInLabelEdit)
{
    wxString empty = wxString::FromUTF8(dir / "top/zeta");
    list->ShowFolder(empty, "", false);
    // The folder starts empty, so the first name is free; the second finds it taken and gets a 0
    // at its end.
    for (const char* name : {"New folder", "New folder0"}) {
        Command(list, ExplorerNewFolder);
        EXPECT_TRUE(fs::is_directory(dir / ("top/zeta/" + std::string(name)))) << name;
        const long row = RowNamed(list, name);
        ASSERT_NE(row, -1) << name;
        wxTextCtrl* editor = list->GetEditControl();
        ASSERT_NE(editor, nullptr) << name;
        EXPECT_EQ(editor->GetValue(), name);
        // Passing true cancels the edit, so the folder keeps its name and the next command can
        // open its own editor.
        list->EndEditLabel(true);
    }
    Command(list, ExplorerNewFile);
    EXPECT_TRUE(fs::is_regular_file(dir / "top/zeta/New file"));
    list->EndEditLabel(true);
}

TEST_F(FileListTest, RenameRefusesNamesThatLeaveTheFolderOrExist)
{
    // Sends the event that ends a label edit without opening an editor, so the label reaches the
    // handler as written. The predicate never holds, so the pump runs up to its limit and lets
    // work the handler may have put off finish before the checks.
    auto rename = [&](const char* from, const wxString& label) {
        wxListEvent event(wxEVT_LIST_END_LABEL_EDIT, list->GetId());
        event.SetEventObject(list);
        event.m_itemIndex = RowNamed(list, from);
        event.m_item.m_text = label;
        list->GetEventHandler()->ProcessEvent(event);
        PumpWindowsUntil([] { return false; }, 100);
    };
    for (const wxString& label : {wxString("../escaped.txt"), wxString("zeta/inside.txt"), wxString(".."),
                                  wxString("b.log"), wxString("")}) {
        rename("a.txt", label);
        EXPECT_TRUE(fs::exists(dir / "top/a.txt")) << label;
    }
    EXPECT_FALSE(fs::exists(dir / "escaped.txt"));
    EXPECT_FALSE(fs::exists(dir / "top/zeta/inside.txt"));
    // b.log has 1024 bytes and a.txt 1023, so the size would give away an overwritten b.log.
    EXPECT_EQ(olvex::test::ReadFile(dir / "top/b.log").size(), 1024u);

    rename("a.txt", "renamed.txt");
    EXPECT_TRUE(fs::exists(dir / "top/renamed.txt"));
    EXPECT_FALSE(fs::exists(dir / "top/a.txt"));
    EXPECT_NE(RowNamed(list, "renamed.txt"), -1);
}

TEST_F(FileListTest, DeleteAsksOnceAndRemovesOnlyWhenAccepted)
{
    prompts.agree = false;
    Choose(list, {"zeta", "a.txt"}, ExplorerDelete);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0], wxSplit(top + "/zeta\n" + top + "/a.txt", '\n'));
    EXPECT_TRUE(fs::exists(dir / "top/zeta"));
    EXPECT_TRUE(fs::exists(dir / "top/a.txt"));

    prompts.agree = true;
    Choose(list, {"zeta", "a.txt"}, ExplorerDelete);
    EXPECT_FALSE(fs::exists(dir / "top/zeta"));
    EXPECT_FALSE(fs::exists(dir / "top/a.txt"));
    EXPECT_EQ(RowNamed(list, "zeta"), -1);
    EXPECT_EQ(RowNamed(list, "a.txt"), -1);
    EXPECT_TRUE(prompts.errors.empty());
}

// Builds its own small project instead of using the fixture, and selects it in both the tree and
// the list so that the two agree in the picture.
TEST(ScreenshotPlaceListCtrl, ExplorerPane)
{
    TestSettings settings;
    settings->SetPlacesSplit(true);
    TempDir dir;
    fs::create_directories(dir / "project/src");
    fs::create_directories(dir / "project/docs");
    dir.WriteFile("project/README.md", std::string(2048, 'x'));
    dir.WriteFile("project/notes.txt", "notes");
    ExplorerWindow window(wxString::FromUTF8(dir.Path()));
    wxString project = wxString::FromUTF8(dir / "project");
    window.tree->SelectPathQuietly(project);
    window.list->ShowFolder(project, "", false);
    SaveThemedScreenshots(window.frame, "ExplorerPane");
}

}  // namespace

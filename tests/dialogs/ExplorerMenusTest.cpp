/*
 * Checks the menus of the file list and the folder tree as plain data, without opening a window.
 * The tests call the builders with a selection flag, the counts of selected folders and files and
 * two mode flags, then flatten the entries with Texts so that one comparison covers wording,
 * order, separators and check marks. The last test compares command ids instead, since a right
 * text does not show that the entry carries the right command.
 */
#include "dialogs/explorer/ExplorerMenus.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A menu as its texts, "-" for a separator and "[x]"/"[ ]" before a check item.
std::vector<std::string> Texts(const ExplorerMenu& menu)
{
    std::vector<std::string> texts;
    for (const ExplorerMenuEntry& entry : menu) {
        if (entry.kind == ExplorerMenuEntry::Separator)
            texts.push_back("-");
        else if (entry.kind == ExplorerMenuEntry::Check)
            texts.push_back((entry.checked ? "[x] " : "[ ] ") + entry.text.ToStdString());
        else
            texts.push_back(entry.text.ToStdString());
    }
    return texts;
}

using Texts_ = std::vector<std::string>;

struct MenuCase {
    const char* name;
    bool selected;  // a row selected (list) or the clicked item a folder (tree)
    // These two counts and the two flags below go to the builders in braces in this order, so
    // swapping two of one type would still compile.
    int folders, files;
    bool findFiles;
    // While this is false and exactly one entry is selected, the menu ends with the entry that
    // changes the open file path.
    bool usesActiveFile;
    Texts_ expected;
};

TEST(ExplorerMenus, FileListMenuFollowsSelectionAndMode)
{
    // Files can go to Find Locations only in find files mode, folders in both modes, and a folder
    // together with a file only in find files mode. The wording follows the two counts: 2 and 0
    // give "directories", 1 and 1 give "files/directories".
    const MenuCase cases[] = {
        {"nothing selected", false, 0, 0, true, false, {"New file", "New folder"}},
        {"one folder, duplicates",
         true, 1, 0, false, false,
         {"Refresh", "-", "Add directory to Find Locations", "-", "Delete directory", "-", "New file", "New folder",
          "-", "Change open file path to this folder"}},
        {"two folders, files", true, 2, 0, true, true,
         {"Refresh", "-", "Add directories to Find Locations", "-", "Delete directories", "-", "New file",
          "New folder"}},
        {"one file, duplicates", true, 0, 1, false, false,
         {"Open file in default application", "-", "Delete file", "-", "New file", "New folder", "-",
          "Change open file path to this file"}},
        {"one file, files", true, 0, 1, true, true,
         {"Add file to Find Locations", "Open file in default application", "-", "Delete file", "-", "New file",
          "New folder"}},
        {"two files, files", true, 0, 2, true, false,
         {"Add files to Find Locations", "Open files in default application", "-", "Delete files", "-", "New file",
          "New folder"}},
        {"folder and file, files", true, 1, 1, true, false,
         {"Refresh", "-", "Add files/directories to Find Locations", "-", "Delete files/directories", "-",
          "New file", "New folder"}},
        {"folder and file, duplicates", true, 1, 1, false, true,
         {"Refresh", "-", "-", "Delete files/directories", "-", "New file", "New folder"}},
    };
    for (const MenuCase& c : cases) {
        const ExplorerMenu menu = BuildFileListMenu(c.selected, {c.folders, c.files, c.findFiles, c.usesActiveFile});
        EXPECT_EQ(Texts(menu), c.expected) << c.name;
    }
}

TEST(ExplorerMenus, FolderTreeMenuFollowsSelectionAndMode)
{
    const Texts_ folderHead = {"Refresh", "-", "[ ] Show hidden files", "-"};
    auto withHead = [&](Texts_ rest) {
        Texts_ all = folderHead;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // In the last row a folder was clicked but both counts are 0: the Add, Delete and path entries
    // drop out, while the head stays because it depends on the clicked item.
    const MenuCase cases[] = {
        {"file, duplicates", false, 0, 1, false, true,
         {"Open File in default application", "-", "Delete file", "-", "Set filters..."}},
        {"file, files, own path", false, 0, 1, true, false,
         {"Add file to Find Locations", "Open File in default application", "-", "Delete file", "-",
          "Set filters...", "-", "Change open file path to this file"}},
        {"folder", true, 1, 0, false, true,
         withHead({"Add directory to Find Locations", "-", "Delete directory", "-", "Set filters...", "-",
                   "New file", "New folder"})},
        {"folder, own path", true, 1, 0, true, false,
         withHead({"Add directory to Find Locations", "-", "Delete directory", "-", "Set filters...", "-",
                   "New file", "New folder", "-", "Change open file path to this folder"})},
        {"folder, no tree selection", true, 0, 0, true, false,
         withHead({"Set filters...", "-", "New file", "New folder"})},
    };
    for (const MenuCase& c : cases) {
        const ExplorerMenu menu =
            BuildFolderTreeMenu(c.selected, false, {c.folders, c.files, c.findFiles, c.usesActiveFile});
        EXPECT_EQ(Texts(menu), c.expected) << c.name;
    }
    // Index 2, because Refresh and a separator come before the check item.
    EXPECT_EQ(Texts(BuildFolderTreeMenu(true, true, {1, 0, true, true}))[2], "[x] Show hidden files");
}

TEST(ExplorerMenus, EntriesCarryTheirCommands)
{
    // A clicked folder with a selected file: the folder brings Refresh and the hidden files
    // switch, the file count brings Open, so one menu covers eight commands.
    const ExplorerMenu menu = BuildFolderTreeMenu(true, false, {0, 1, true, true});
    std::vector<int> ids;
    for (const ExplorerMenuEntry& entry : menu)
        if (entry.kind != ExplorerMenuEntry::Separator)
            ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<int>{ExplorerRefresh, ExplorerShowHidden, ExplorerAddToLocations, ExplorerOpen,
                                     ExplorerDelete, ExplorerSetFilters, ExplorerNewFile, ExplorerNewFolder}));
}

}  // namespace

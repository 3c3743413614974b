#pragma once

// The context menus of the explorer's file list and folder tree as plain
// entries, so that what a menu offers can be decided without a window. The
// texts are the untranslated keys; the window translates them.

#include <vector>

#include <wx/string.h>

// Command numbers of the two menus.
enum ExplorerCommand {
    ExplorerSetFilters = 1000,
    ExplorerExpand = 1001,
    ExplorerOpen = 1002,
    ExplorerRename = 1003,
    ExplorerDelete = 1004,
    ExplorerRefresh = 1010,
    ExplorerShowHidden = 1013,
    ExplorerChangeOpenFile = 1014,
    ExplorerChangeOpenFolder = 1015,
    ExplorerNewFolder = 1016,
    ExplorerNewFile = 1017,
    ExplorerAddToLocations = 1018,
};

struct ExplorerMenuEntry {
    enum Kind { Normal, Separator, Check };
    int id = 0;
    wxString text;
    Kind kind = Normal;
    bool checked = false;

    bool operator==(const ExplorerMenuEntry& other) const
    {
        return id == other.id && text == other.text && kind == other.kind && checked == other.checked;
    }
};

using ExplorerMenu = std::vector<ExplorerMenuEntry>;

// What the menu is built for: the selected folders and files, the search
// mode and the "File Open Uses Active File" setting.
struct ExplorerSelection {
    int folders = 0;
    int files = 0;
    bool findFilesMode = true;
    bool fileOpenUsesActiveFile = true;
};

// The file list's menu. `rowSelected` false: only "New file" and "New folder".
ExplorerMenu BuildFileListMenu(bool rowSelected, const ExplorerSelection& selection);

// The folder tree's menu; `clickedFolder` when the right-clicked item is a
// folder, `showHidden` checks "Show hidden files".
ExplorerMenu BuildFolderTreeMenu(bool clickedFolder, bool showHidden, const ExplorerSelection& selection);

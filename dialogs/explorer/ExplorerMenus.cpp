/*
 * Decides which entries the explorer's two context menus offer, from the counts of selected
 * folders and files and a few settings. Both build functions fill a MenuBuilder from top to bottom
 * and take the finished list out at the end. The helpers choose wording for singular, plural and
 * mixed selections, and may leave an entry out altogether.
 */
#include "dialogs/explorer/ExplorerMenus.h"

namespace {

class MenuBuilder {
public:
    void Add(int id, const char* text) { m_menu.push_back({id, text, ExplorerMenuEntry::Normal, false}); }
    void Check(int id, const char* text, bool checked)
    {
        m_menu.push_back({id, text, ExplorerMenuEntry::Check, checked});
    }
    void Separator() { m_menu.push_back({0, wxString(), ExplorerMenuEntry::Separator, false}); }
    // A separator only where it separates something.
    void SeparatorAfterEntry()
    {
        if (!m_menu.empty() && m_menu.back().kind != ExplorerMenuEntry::Separator)
            Separator();
    }
    // Moves the entries out, so this has to be the last call on a builder.
    ExplorerMenu Take() { return std::move(m_menu); }

private:
    ExplorerMenu m_menu;
};

// Returns null when the selection cannot be added, and the callers then leave the entry out. Files
// count only in find-files mode: two folders give the plural text in either mode, but two folders
// and one file give null outside find-files mode.
const char* AddText(const ExplorerSelection& s)
{
    if (s.folders > 0 && s.files > 0)
        return s.findFilesMode ? "Add files/directories to Find Locations" : nullptr;
    if (s.files == 0 && s.folders > 0)
        return s.folders == 1 ? "Add directory to Find Locations" : "Add directories to Find Locations";
    if (s.folders == 0 && s.files > 0 && s.findFilesMode)
        return s.files == 1 ? "Add file to Find Locations" : "Add files to Find Locations";
    return nullptr;
}

// Expects at least one selected entry; with both counts at 0 it would fall into the second case
// and return the plural for directories.
const char* DeleteText(const ExplorerSelection& s)
{
    if (s.folders > 0 && s.files > 0)
        return "Delete files/directories";
    if (s.files == 0)
        return s.folders == 1 ? "Delete directory" : "Delete directories";
    return s.files == 1 ? "Delete file" : "Delete files";
}

void AddChangeOpenPath(MenuBuilder& menu, const ExplorerSelection& s)
{
    if (s.fileOpenUsesActiveFile)
        return;
    // Only a single entry can become the open path, so a mixed or multiple selection adds nothing,
    // not even the separator.
    if (s.files == 1 && s.folders == 0) {
        menu.Separator();
        menu.Add(ExplorerChangeOpenFile, "Change open file path to this file");
    } else if (s.folders == 1 && s.files == 0) {
        menu.Separator();
        menu.Add(ExplorerChangeOpenFolder, "Change open file path to this folder");
    }
}

}  // namespace

// One selected file in find-files mode gives add, open, separator, delete, separator, new file and
// new folder. The entry for the open path follows only if fileOpenUsesActiveFile is false.
ExplorerMenu BuildFileListMenu(bool rowSelected, const ExplorerSelection& s)
{
    MenuBuilder menu;
    if (rowSelected) {
        if (s.folders > 0) {
            menu.Add(ExplorerRefresh, "Refresh");
            menu.Separator();
        }
        if (const char* add = AddText(s))
            menu.Add(ExplorerAddToLocations, add);
        // Opening is offered only for selections without folders, while Refresh above needs at
        // least one folder.
        if (s.folders == 0)
            menu.Add(ExplorerOpen, s.files == 1 ? "Open file in default application" : "Open files in default application");
        menu.Separator();
        menu.Add(ExplorerDelete, DeleteText(s));
        menu.Separator();
    }
    menu.Add(ExplorerNewFile, "New file");
    menu.Add(ExplorerNewFolder, "New folder");
    if (rowSelected)
        AddChangeOpenPath(menu, s);
    return menu.Take();
}

ExplorerMenu BuildFolderTreeMenu(bool clickedFolder, bool showHidden, const ExplorerSelection& s)
{
    MenuBuilder menu;
    if (clickedFolder) {
        menu.Add(ExplorerRefresh, "Refresh");
        menu.Separator();
        menu.Check(ExplorerShowHidden, "Show hidden files", showHidden);
        menu.Separator();
    }
    if (const char* add = AddText(s))
        menu.Add(ExplorerAddToLocations, add);
    if (s.folders == 0 && s.files > 0)
        menu.Add(ExplorerOpen, s.files == 1 ? "Open File in default application" : "Open Files in default application");
    if (s.folders + s.files > 0) {
        // The preceding entries are all optional, so a plain Separator could open the menu or
        // double an earlier one. With no folder clicked and nothing selected, the menu is just
        // "Set filters...".
        menu.SeparatorAfterEntry();
        menu.Add(ExplorerDelete, DeleteText(s));
    }
    menu.SeparatorAfterEntry();
    menu.Add(ExplorerSetFilters, "Set filters...");
    if (clickedFolder) {
        menu.SeparatorAfterEntry();
        menu.Add(ExplorerNewFile, "New file");
        menu.Add(ExplorerNewFolder, "New folder");
    }
    AddChangeOpenPath(menu, s);
    return menu.Take();
}

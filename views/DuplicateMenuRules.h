#pragma once

// Which items of the duplicates list's context menu are enabled, worked out
// from the list's counts and the clicked row alone so that the window only
// builds and shows the menu.

#include <cstdint>

#include <wx/string.h>

// The duplicates window's own command ids.
enum DuplicateCommand : int {
    DupFileProperties = 10006,
    DupOpenSelected = 10007,
    DupOpenFolder = 10008,
    DupCheckAll = 10010,
    DupUncheckAll = 10011,
    DupRename = 10014,
    DupTogglePreview = 10020,
    DupDeleteDialog = 10026,
    DupDeleteList = 10027,
    DupDeleteMethod = 10028,
    DupInvertChecks = 10034,
    DupCheckAllDuplicates = 10035,
    DupCheckByExtension = 10036,
    DupCheckFolder = 10037,
    DupCheckFolderTree = 10038,
    DupDeleteChecked = 10039,
    DupDeleteGroupExceptChecked = 10040,
    DupDeleteFromFolder = 10041,
    DupDeleteFolder = 10042,
    DupQuickDelete = 10043,
    DupRefresh = 10044,
    DupCheckMenu = 10045,
    DupDeleteMenu = 10046,
    DupClearOutput = 10047,
};

struct DuplicateMenuInput {
    std::uint64_t SelectedCount = 0;
    std::uint64_t RowCount = 0;
    std::uint64_t CheckedCount = 0;
    std::uint64_t RemovedCount = 0;
    // Members of the clicked row's group less the rows collected for deletion.
    std::int64_t GroupLiveMembers = 0;
    bool ClickedRemote = false;
    bool CompareToolInstalled = false;
};

// No menu for no row, a row that is not selected or a removed row.
bool ShowsDuplicateMenu(long row, bool selected, bool removed);

// Whether the item `id` is enabled; ids without a rule are.
bool IsDuplicateMenuItemEnabled(int id, const DuplicateMenuInput& input);

// The editor item names the editor, else the editor studio when only that
// is installed.
wxString DuplicateEditorLabel(bool editorInstalled, bool studioInstalled);

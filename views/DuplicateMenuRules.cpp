/*
 * Decides from plain counts and flags whether the menu appears, which of its items are enabled and
 * which editor label it carries. Nothing is stored between calls, so the caller fills in fresh
 * counts each time.
 */
#include "views/DuplicateMenuRules.h"

#include "commands/CommandIds.h"

bool ShowsDuplicateMenu(long row, bool selected, bool removed)
{
    return row >= 0 && selected && !removed;
}

bool IsDuplicateMenuItemEnabled(int id, const DuplicateMenuInput& input)
{
    const bool one = input.SelectedCount == 1;
    const bool several = input.SelectedCount >= 2;
    switch (id) {
    case DupOpenSelected:
    case DupOpenFolder:
    case DupFileProperties: return one;
    case ID_OPEN_IN_GM: return input.CompareToolInstalled;
    case DupCheckAllDuplicates:
    case DupCheckByExtension: return input.GroupLiveMembers >= 2;
    // Removed rows cannot count as unchecked: with 10 rows and 2 removed, the item is disabled at
    // 8 checked.
    case DupCheckAll: return input.CheckedCount != input.RowCount - input.RemovedCount;
    case DupUncheckAll:
    case DupDeleteChecked: return input.CheckedCount != 0;
    case DupDeleteGroupExceptChecked:
    case DupDeleteFromFolder: return !several;
    case DupDeleteFolder: return !several && !input.ClickedRemote;
    default: return true;
    }
}

wxString DuplicateEditorLabel(bool editorInstalled, bool studioInstalled)
{
    // With neither program installed, the editor's label is used.
    return !editorInstalled && studioInstalled ? "Open in Cavendra" : "Open in Brindle";
}

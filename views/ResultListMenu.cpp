/*
 * Turns what is known about a right click into a vector of MenuEntry values, without creating a
 * window or a real menu. The row type picks one of two builders for a result list, and the message
 * list has a fixed menu of its own. Small helpers fill in the entries, and a lookup finds one by
 * id through nested submenus. An entry that does not apply usually stays in the vector, marked
 * disabled or not present, so whoever builds the real menu has to honour both flags.
 */
#include "views/ResultListMenu.h"

#include <wx/translation.h>

#include "util/ovUtil.h"

namespace {

MenuEntry Command(int id, const char* label, bool enabled = true, bool present = true)
{
    MenuEntry entry;
    entry.id = id;
    // The literal passed in is the key of the translation lookup, so rewording it loses its
    // translations until the catalogues follow.
    entry.label = wxGetTranslation(label);
    entry.enabled = enabled;
    entry.present = present;
    return entry;
}

MenuEntry Separator()
{
    MenuEntry entry;
    // The id stays 0, which is why FindMenuEntry tests the type before it compares ids.
    entry.type = MenuEntry::Separator;
    return entry;
}

MenuEntry ScrollOutput(bool checked)
{
    MenuEntry entry = Command(ID_RL_SCROLL_OUTPUT, "Scroll Output");
    entry.type = MenuEntry::Check;
    entry.checked = checked;
    return entry;
}

MenuEntry CopySubmenu(const ResultMenuState& state)
{
    MenuEntry copy = Command(wxID_ANY, "Copy to clipboard");
    copy.type = MenuEntry::Submenu;
    // For a summary row of a text search, the paths entry and both "Selected files" entries are
    // disabled, while the other three stay enabled.
    const bool withText = state.contentsWithText;
    copy.submenu = {
        Command(ID_RL_COPY_ALL, "All results"),
        Command(ID_RL_COPY_PATHS, "File paths/names only", !state.summary),
        Command(ID_RL_COPY_VISIBLE, "Visible results only", withText),
        Separator(),
        Command(ID_RL_COPY_SELECTED, "All selected items"),
        Command(ID_RL_COPY_SELECTED_WITH, "Selected files with results", !state.summary && withText),
        Command(ID_RL_COPY_SELECTED_WITHOUT, "Selected files without results", !state.summary && withText),
    };
    return copy;
}

std::vector<MenuEntry> FileRowMenu(const ResultMenuState& state)
{
    const SiblingTools& tools = state.tools;
    // The Cavendra label appears only when Brindle was not found. With both present the label
    // names Brindle; with neither it names Brindle too, but the entry is disabled through
    // anyEditor.
    const bool studio = !tools.editor && tools.editorStudio;
    const bool anyEditor = tools.editor || tools.editorStudio;
    // Counted from 0 in the order listed at ResultMenuState::kind, 1 and 3 are the local and the
    // remote folder.
    const bool folder = state.kind == 1 || state.kind == 3;
    // While a search runs, one disabled command with its own id replaces the whole copy submenu,
    // so the ids of CopySubmenu cannot be found in this menu. "Open Folder" and "Save to Pyrrow
    // Locker" are marked absent when they do not apply, where the other entries are only greyed.
    std::vector<MenuEntry> menu = {
        Command(ID_RL_OPEN_SELECTED, "Open selected in default application", !state.summary),
        Command(ID_RL_OPEN_FOLDER, "Open Folder", true, folder),
        Command(ID_RL_OPEN_CONTAINING, "Open containing folder", !state.summary),
        Separator(),
        Command(ID_EXPAND_ALL, "Expand all"),
        Command(ID_COLLAPSE_ALL, "Collapse all"),
        Separator(),
        state.searching ? Command(ID_RL_COPY_SEARCHING, "Copy to clipboard", false) : CopySubmenu(state),
        Separator(),
        Command(ID_CLEAR_OUTPUT, "Clear output", !state.clearLocked),
        Separator(),
        Command(ID_RL_OPEN_RESULTS_IN_EDITOR, studio ? "Open results in Cavendra" : "Open results in Brindle",
                anyEditor),
        Command(ID_OPEN_IN_BN, studio ? "Open selected in Cavendra" : "Open selected in Brindle", anyEditor),
        Command(ID_OPEN_IN_GM, "Load in Gemmet", tools.compareTool),
        Separator(),
        Command(ID_SEND_TO_SHRED_IN_PY, "Send to Pyrrow Shredder queue", tools.shredder),
        Command(ID_RL_SAVE_TO_LOCKER, "Save to Pyrrow Locker", tools.shredder, state.nameSearch),
        Separator(),
        Command(ID_RL_TOGGLE_PREVIEW, "Toggle Preview Pane"),
        Separator(),
        ScrollOutput(state.scrollOutput),
    };
    return menu;
}

std::vector<MenuEntry> LineRowMenu(const ResultMenuState& state)
{
    const SiblingTools& tools = state.tools;
    const bool studio = !tools.editor && tools.editorStudio;
    const bool anyEditor = tools.editor || tools.editorStudio;
    // Unlike in the file row menu, the copy commands stay in place during a search and are only
    // disabled. Opening a line needs an editor and a row outside the summary.
    return {
        Command(ID_RL_COPY_LINES, "Copy selected lines to clipboard", !state.searching),
        Command(ID_RL_COPY_FILE_RESULTS, "Copy all results for this file to clipboard", !state.searching),
        Command(ID_CLEAR_OUTPUT, "Clear output", !state.clearLocked),
        Separator(),
        Command(ID_RL_OPEN_LINE_IN_EDITOR, studio ? "Open in Cavendra" : "Open in Brindle",
                anyEditor && !state.summary),
        Separator(),
        Command(ID_RL_TOGGLE_PREVIEW, "Toggle Preview Pane"),
        Separator(),
        ScrollOutput(state.scrollOutput),
    };
}

}  // namespace

SiblingTools SiblingTools::Detect()
{
    // The path variable only serves as an argument; just the four found or not found answers are
    // kept. Each call repeats all four lookups.
    ovUtil util;
    SiblingTools tools;
    wxString path;
    tools.editor = util.FindEditorPath(path);
    tools.editorStudio = util.FindEditorStudioPath(path);
    tools.compareTool = util.FindCompareToolPath(path);
    tools.shredder = util.FindShredderPath(path);
    return tools;
}

std::vector<MenuEntry> BuildResultListMenu(const ResultMenuState& state)
{
    return state.lineRow ? LineRowMenu(state) : FileRowMenu(state);
}

std::vector<MenuEntry> BuildMessageListMenu()
{
    return {Command(ID_CLEAR_MSG_TAB, "Clear output"), Separator(), Command(ID_ML_COPY, "Copy to clipboard")};
}

// Searches depth first and returns the first match. The pointer refers into the caller's vector,
// so it must not outlive that vector or a change to it.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& menu, int id)
{
    for (const MenuEntry& entry : menu) {
        // Skipping an absent entry skips its submenu too, so ids inside it count as not found.
        // Disabled entries are still returned.
        if (!entry.present)
            continue;
        if (entry.type != MenuEntry::Separator && entry.id == id)
            return &entry;
        if (const MenuEntry* inner = FindMenuEntry(entry.submenu, id))
            return inner;
    }
    return nullptr;
}

#pragma once

// The context menus of the find-files output as data: which entries a right
// click shows, with their ids, labels and states. The lists build real menus
// from them; the rules are tested without a display.

#include <vector>

#include <wx/string.h>

#include "commands/CommandIds.h"

struct MenuEntry {
    enum Type { Command, Separator, Check, Submenu };

    Type type = Command;
    int id = 0;  // wxID_ANY for a submenu
    wxString label;
    bool enabled = true;
    bool present = true;  // an absent entry is not built
    bool checked = false;
    std::vector<MenuEntry> submenu;
};

// The sibling programs the menus offer, found where they are registered.
struct SiblingTools {
    bool editor = false;        // Brindle
    bool editorStudio = false;  // Cavendra
    bool compareTool = false;   // Gemmet
    bool shredder = false;      // Pyrrow Shredder

    static SiblingTools Detect();
};

// What a right click on a result list row knows.
struct ResultMenuState {
    bool lineRow = false;  // a match line, else a file row
    bool summary = false;  // the row belongs to the summary item
    int kind = 0;          // the item's kind (local file, local folder, remote file, remote folder)
    bool searching = false;
    bool clearLocked = false;
    bool nameSearch = false;        // "FW Search Criteria" 1
    bool contentsWithText = false;  // contents search for a text, not of files without it
    bool scrollOutput = true;       // "FWScrollOutput"
    SiblingTools tools;
};

// The menu ids the result and message lists use beside the frame's commands.
enum ResultMenuId {
    ID_RL_OPEN_SELECTED = 10030,
    ID_RL_OPEN_FOLDER = 10114,
    ID_RL_OPEN_CONTAINING = 10008,
    ID_RL_COPY_SEARCHING = 11050,
    ID_RL_COPY_ALL = 10022,
    ID_RL_COPY_PATHS = 10023,
    ID_RL_COPY_VISIBLE = 10024,
    ID_RL_COPY_SELECTED = 10025,
    ID_RL_COPY_SELECTED_WITH = 10026,
    ID_RL_COPY_SELECTED_WITHOUT = 10027,
    ID_RL_OPEN_RESULTS_IN_EDITOR = 10028,
    ID_RL_COPY_LINES = 10031,
    ID_RL_COPY_FILE_RESULTS = 10032,
    ID_RL_OPEN_LINE_IN_EDITOR = 10033,
    ID_RL_SAVE_TO_LOCKER = 10048,
    ID_RL_TOGGLE_PREVIEW = 10020,
    ID_RL_SCROLL_OUTPUT = 10021,
    ID_ML_COPY = 10113,
};

std::vector<MenuEntry> BuildResultListMenu(const ResultMenuState& state);
std::vector<MenuEntry> BuildMessageListMenu();
// The entry with `id` at any depth, null when there is none or it is absent.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& menu, int id);

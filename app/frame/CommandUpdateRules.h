#pragma once

// When the main frame's commands are enabled and checked: pure rules over a
// record of the frame's state, which the frame fills once per idle pass. Every
// input is a flag or number the frame already holds, so the rules cost nothing
// however many items and tools ask.

#include <optional>

struct CommandState {
    int mode = 0;                // "Settings/mode": 0 find files, 1 find duplicates
    bool results = false;        // the output pane has results
    bool busy = false;           // the active result list is busy
    bool searchRunning = false;  // a setup panel runs a search
    bool idle = true;            // the find-files panel runs no search
    bool resultPage = false;     // the output notebook shows a result list
    bool saving = false;         // that list is being written to a file
    bool duplicateRows = false;  // the duplicates output has rows
    bool nameSearch = false;     // "Find What/FW Search Criteria" is 1
    bool textSearch = false;     // a content search for a non-empty text, not of files without it
    bool canExpand = false;      // the list can expand rows and not all are expanded
    bool hasExpanded = false;    // the list has expanded rows
    long long rowCount = 0;      // rows of the active list
    long long currentRow = -1;   // its current row, -1 when none
    bool outputShown = false;    // the pane "Find_What" is shown
    bool messagePage = false;    // the notebook shows the message list
    bool messageLines = false;   // the message list has lines
};

struct CommandUpdate {
    std::optional<bool> enabled;
    std::optional<bool> checked;
};

// The state of one command by its number; nothing set for a command these
// rules do not decide (the catch-all enables it).
CommandUpdate UpdateCommand(int command, const CommandState& state);

// The output context menu's item that opens the results in a sibling editor:
// the editor when it is installed, else the editor studio, else the editor's
// label on an item that cannot be chosen.
struct OpenResultsItem {
    const char* label;
    bool enabled;
};
OpenResultsItem ChooseOpenResultsItem(bool editorInstalled, bool editorStudioInstalled);

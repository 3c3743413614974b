#pragma once

// The main frame's pane layout as text: the built-in default, its scaling for
// the screen, the per-pane defaults, and the auto size ("autow", "autoh")
// that the program keeps in each pane record beside the docking manager's
// own fields.

#include <map>
#include <string>
#include <vector>

#include <wx/string.h>

// The built-in layout: the finder setup in the centre, the file view on the
// left, the output pane below and the main toolbar on top.
extern const wxChar* const kDefaultPerspective;

// Every size number of a layout ("best", "auto" and dock sizes) multiplied by
// `scalePercent` / 100; negative and other fields stay as they are.
wxString ScalePerspectiveForDpi(const wxString& layout, int scalePercent);

struct PaneDefault {
    const char* name;
    const char* caption;  // translated when applied
    int autoWidth;
    int autoHeight;
};
// The three main panes, ended by an entry without a name.
extern const PaneDefault kPaneDefaults[];

// A pane's auto size; -1 when not set.
struct PaneAutoSize {
    int width = -1;
    int height = -1;
    bool operator==(const PaneAutoSize&) const = default;
};

// Takes the "autow"/"autoh" fields out of one pane record (the docking
// manager does not know them) and gives them back.
wxString StripAutoSize(const wxString& paneRecord, PaneAutoSize& autoSize);
// Puts them back into a pane record written by the docking manager, between
// the best and the minimum size.
wxString SpliceAutoSize(const wxString& paneRecord, const PaneAutoSize& autoSize);

// The same for a whole layout: the auto sizes by pane name.
wxString StripAutoSizes(const wxString& layout, std::map<wxString, PaneAutoSize>& autoSizes);
wxString SpliceAutoSizes(const wxString& layout, const std::map<wxString, PaneAutoSize>& autoSizes);

// Whether a text is a layout the docking manager can load: "layout2|", then
// pane records of known fields and dock records.
bool IsWellFormedLayout(const wxString& layout);

// A display's work area, in screen coordinates.
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Whether a layout would leave one of the main panes out of the user's
// reach: the finder setup hidden (no command shows it again), or a main pane
// floating where no display shows its caption.
bool LeavesAPaneUnreachable(const wxString& layout, const std::vector<ScreenArea>& screens);

// The style of the output area's tab notebook from "Settings/FileTabsRowState"
// and "Settings/FileTabsOrientation".
long ComputeClientTabStyle(int tabsRowState, int tabsOrientation);

// Toolbar icon pixels of a size index: 16, 24, 32, 48, else 64.
int IconSizeForIndex(int index);

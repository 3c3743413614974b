#pragma once

// What the explorer pane needs of the main frame, which implements this and
// hands itself to the folder tree and the file list.

#include <wx/string.h>

class SearchLocationList;
class wxWindow;

// Kinds of a path forwarded to the folder tree.
enum ExplorerPathRequest {
    ExplorerSelectPathQuietly = 1,
    ExplorerReselectPath = 2,
    ExplorerSetPathQuietly = 3,
};

class ExplorerHost {
public:
    virtual ~ExplorerHost() = default;
    // The main frame: owner of the explorer's message boxes and receiver of
    // EVT_EXPLORER_LAYOUT.
    virtual wxWindow* GetExplorerHostWindow() = 0;
    // The "Find where" list of a search mode's setup panel (0 find files,
    // 1 find duplicates).
    virtual SearchLocationList& GetSearchLocationList(int mode) = 0;
    // Hands a path to the folder tree (ovDirCtrl::SelectPathQuietly,
    // ReselectPath or SetPathQuietly by kind).
    virtual void ForwardPathToExplorer(const wxString& path, int kind) = 0;
    // Opens an existing file with its default application.
    virtual void OpenFile(const wxString& path) = 0;
    // Lets the user edit the explorer's filter text ("Set Filters"); false
    // when the user cancelled, otherwise `filter` holds the new text.
    virtual bool EditExplorerFilters(wxString& filter) = 0;
};

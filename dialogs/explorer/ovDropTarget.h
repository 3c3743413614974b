#pragma once

// Files and folders dropped on a "Find where" list or on the output area
// join the find locations of the setup panel the search mode selects,
// whichever window received them. Remote folders dragged from the remote
// tree arrive as "QORNET::" paths in the program's own format.

#include <wx/dnd.h>

class ovDropTarget : public wxDropTarget {
public:
    // `owner` (not owned) is the window the target serves; the main frame
    // above it hands out the path lists.
    explicit ovDropTarget(wxWindow* owner);

    // Checks each path with messages and adds those that pass; false
    // without an owner or a main frame to add to.
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths);
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult result) override;

private:
    wxWindow* m_owner;
};

#pragma once

// The toolkit's trees draw the marks that open and close their folders
// through the program's renderer: this one draws them in the desktop's
// own look, in the desktop's colour where that reads on the tree's
// background and in black or white where it does not (a tree in a theme's
// dark or middle background), and hands everything else to the renderer it
// replaced.

#include <wx/gdicmn.h>
#include <wx/renderer.h>

namespace qorThemes {

class ThemedTreeRenderer : public wxDelegateRendererNative {
public:
    // Puts the renderer in place once for the program.
    static void Install();

    void DrawTreeItemButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;

private:
    explicit ThemedTreeRenderer(wxRendererNative& previous) : wxDelegateRendererNative(previous) {}
};

}  // namespace qorThemes

#pragma once

// The toolkit's list draws its header buttons and selected rows through the
// program's renderer: this one paints them for themed lists while a colour
// theme is active and hands everything else to the renderer it replaced.

#include <wx/gdicmn.h>
#include <wx/renderer.h>

#include "QORThemes/themegradient.h"

class wxFont;

namespace qorThemes {

class ThemePropertyHeader;

// The gradient of a header item under the mouse: a dark header (middle
// brightness below 70) lightens by a fifth, a light one darkens.
ThemeGradient HotHeaderGradient(const ThemeGradient& gradient);

// One header item: gradient, a border line at each side and the title,
// shortened to the item's width less that of "X", 5 pixels from the left.
// Drawn off screen and copied to `rect` of `dc`.
void PaintHeaderItem(wxDC& dc, const wxRect& rect, const wxString& title, bool hot,
                     const ThemePropertyHeader& header, const wxFont& font);

class ThemedListRenderer : public wxDelegateRendererNative {
public:
    // Puts the renderer in place once for the program.
    static void Install();

    int DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0,
                         wxHeaderSortIconType sortArrow = wxHDR_SORT_ICON_NONE,
                         wxHeaderButtonParams* params = nullptr) override;
    void DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags = 0) override;

private:
    explicit ThemedListRenderer(wxRendererNative& previous) : wxDelegateRendererNative(previous) {}
};

}  // namespace qorThemes

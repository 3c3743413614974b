#pragma once

// The art of the program's toolbars: background, gripper, separators,
// buttons, drop-down buttons, labels and the overflow button in theme
// colours, with the toolkit's sizes scaled to the screen. Under the
// desktop's colours the toolkit draws everything but the overflow button.

#include <wx/aui/auibar.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorToolBarArt : public wxAuiDefaultToolBarArt, public ThemableControl {
public:
    qorToolBarArt();

    wxAuiToolBarArt* Clone() override;
    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawPlainBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawLabel(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawButton(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawDropDownButton(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawControlLabel(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect) override;
    void DrawSeparator(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawOverflowButton(wxDC& dc, wxWindow* window, const wxRect& rect, int state) override;
    wxSize GetToolSize(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item) override;
    int GetElementSize(int elementId) override;

    void OnThemeChanged() override { SetFont(*wxSMALL_FONT); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    struct ButtonLayout {
        wxPoint bitmap;
        wxPoint text;
        int textHeight = 0;
        int textWidth = 0;
    };
    // Where a tool's picture and label go in `rect`; the picture centred
    // in the first `bitmapWidth` pixels when its label is below it.
    ButtonLayout LayOut(wxDC& dc, const wxAuiToolBarItem& item, const wxBitmap& bitmap, const wxRect& rect,
                        int bitmapWidth);
    void DrawItemLabel(wxDC& dc, const wxAuiToolBarItem& item, const wxPoint& at);

    ThemePropertyToolBarArt m_property;
};

}  // namespace qorThemes

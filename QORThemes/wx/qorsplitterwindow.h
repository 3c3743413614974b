#pragma once

// The themed splitter window, named "splitter": its whole client area in
// the theme's background and a thin divider line in the sash.

#include <wx/splitter.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorSplitterWindow : public wxSplitterWindow, public ThemableControl {
public:
    qorSplitterWindow() = default;
    qorSplitterWindow(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxSP_3D, const wxString& name = "splitter");
    qorSplitterWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxSP_3D, const wxString& name = "splitter")
        : qorSplitterWindow(0, parent, id, pos, size, style, name)
    {
    }

    // The destroy event must reach the control while it is whole.
    ~qorSplitterWindow() override { SendDestroyEvent(); }

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    // The background over `size` and, when split, the divider line
    // (scale / 100 pixels wide) a quarter of the sash into it; `position`
    // is the sash position along the split.
    struct SashLook {
        wxSize size;
        bool split = false;
        bool vertical = true;
        int position = 0;
        int sashWidth = 0;
        int scalePercent = 100;
    };
    static void PaintSash(wxDC& dc, const SashLook& look, const ThemePropertySplitterWindow& property);

protected:
    void DrawSash(wxDC& dc) override;

private:
    ThemePropertySplitterWindow m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorSplitterWindow);
};

}  // namespace qorThemes

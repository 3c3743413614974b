#pragma once

// The themed horizontal line, named "control": a one-pixel line along its
// top edge over the parent's background. It never takes the focus or
// clicks.

#include <wx/control.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorStaticLine : public wxControl, public ThemableControl {
public:
    qorStaticLine() = default;
    qorStaticLine(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0);

    // The destroy event must reach the control while it is whole.
    ~qorStaticLine() override { SendDestroyEvent(); }

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    // The line and the band below it, `size` from (0, 0).
    static void Paint(wxDC& dc, const wxSize& size, const Color& line, const wxColour& parentBackground);

protected:
    wxSize DoGetBestClientSize() const override { return wxSize(10, 2); }

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertyStaticLine m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorStaticLine);
};

}  // namespace qorThemes

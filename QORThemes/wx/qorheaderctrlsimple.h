#pragma once

// The themed simple header control: one gradient under all columns, a line
// after each column and the titles shortened to fit. Under the desktop's
// colours the toolkit paints it.

#include <wx/headerctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorHeaderCtrlSimple : public wxHeaderCtrlSimple, public ThemableControl {
public:
    qorHeaderCtrlSimple() = default;
    qorHeaderCtrlSimple(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize, long style = wxHD_DEFAULT_STYLE,
                        const wxString& name = wxASCII_STR(wxHeaderCtrlNameStr));

    // The destroy event must reach the control while it is whole.
    ~qorHeaderCtrlSimple() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertyHeader m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorHeaderCtrlSimple);
    wxDECLARE_EVENT_TABLE();
};

}  // namespace qorThemes

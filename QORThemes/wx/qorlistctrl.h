#pragma once

// The themed report-view list control, named "listCtrl". Its rows take the
// theme's colours and font; its header and selected rows are painted by
// the program's list renderer. Under the desktop's colours it has the
// colours and font it had before theming.

#include <optional>

#include <wx/listctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorListCtrl : public wxListCtrl, public ThemableControl {
public:
    // Without a window; the toolkit's two-step Create follows.
    qorListCtrl() = default;
    qorListCtrl(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT);
    qorListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT)
        : qorListCtrl(0, parent, id, pos, size, style)
    {
    }

    // The destroy event must reach the control while it is whole.
    ~qorListCtrl() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }
    const ThemePropertyListCtrl& GetListProperty() const { return m_property; }

    // The child that draws the rows and receives their mouse clicks.
    wxWindow* GetRowWindow() const;
    // The column header; null without one.
    wxWindow* GetHeaderWindow() const;
    // The mouse in header coordinates; (-1, -1) while it is elsewhere.
    wxPoint GetHeaderHoverPoint() const { return m_hover; }

private:
    void ApplyTheme();
    void OnHeaderMouse(wxMouseEvent& event);
    void OnFocusChange(wxFocusEvent& event);

    ThemePropertyListCtrl m_property;
    std::optional<wxColour> m_savedText;
    std::optional<wxColour> m_savedBackground;
    std::optional<wxFont> m_savedFont;
    wxPoint m_hover{-1, -1};

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorListCtrl);
};

}  // namespace qorThemes

#pragma once

// The themed report-view list control, named "listCtrl".

#include <wx/listctrl.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorListCtrl : public wxListCtrl, public ThemableControl {
public:
    // Without a window; the toolkit's two-step Create follows.
    qorListCtrl() = default;
    qorListCtrl(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT)
        : wxListCtrl(parent, id, pos, size, style, wxDefaultValidator, "listCtrl"), ThemableControl(themeStyle),
          m_property(themeStyle)
    {
    }
    qorListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxLC_REPORT)
        : qorListCtrl(0, parent, id, pos, size, style)
    {
    }

    void OnThemeChanged() override { Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }
    const ThemePropertyListCtrl& GetListProperty() const { return m_property; }

    // The child that draws the rows and receives their mouse clicks: the
    // toolkit's list makes it first, before its header.
    wxWindow* GetRowWindow() const
    {
        return GetChildren().empty() ? const_cast<qorListCtrl*>(this) : GetChildren().front();
    }

private:
    ThemePropertyListCtrl m_property;
};

}  // namespace qorThemes

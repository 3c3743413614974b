#pragma once

// The themed splitter window.

#include <wx/splitter.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorSplitterWindow : public wxSplitterWindow, public ThemableControl {
public:
    qorSplitterWindow(int themeStyle, wxWindow* parent, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxSP_3D, const wxString& name = "splitter")
        : wxSplitterWindow(parent, id, pos, size, style, name), ThemableControl(themeStyle)
    {
    }
    qorSplitterWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxSP_3D, const wxString& name = "splitter")
        : qorSplitterWindow(0, parent, id, pos, size, style, name)
    {
    }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return SharedStaticLineProperty(); }
};

}  // namespace qorThemes

#pragma once

// A scroll-bar control that follows theme switches (the scroll bars of
// windows are themed apart from it). Made by its class name only.

#include <wx/scrolbar.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorScrollBar : public wxScrollBar, public ThemableControl {
public:
    qorScrollBar();

    // The destroy event must reach the control while it is whole.
    ~qorScrollBar() override { SendDestroyEvent(); }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyScrollBar m_property;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorScrollBar);
};

}  // namespace qorThemes

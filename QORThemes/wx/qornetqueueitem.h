#pragma once

// One themed row of the transfer queue: the docked windows' background and
// font from the theme, on the row and on its texts and gauge. Under the
// desktop's colours the row itself takes its own background and font back;
// its texts and gauge keep the font they last had.

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/nativelook.h"
#include "netui/NetQueueItem.h"

namespace qorThemes {

class qorNetQueueItem : public NetQueueItem, public ThemableControl {
public:
    qorNetQueueItem(int themeStyle, NetQueueControl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size,
                    long style);
    // The destroy event must reach the control while it is whole.
    ~qorNetQueueItem() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    ThemePropertyNetQueueItem m_property;
    NativeLook m_native;
};

}  // namespace qorThemes

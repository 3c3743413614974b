#include "QORThemes/themablecontrol.h"

#include <set>
#include <vector>

#include <wx/window.h>

namespace qorThemes {

namespace {

std::set<ThemableControl*>& Registry()
{
    static std::set<ThemableControl*> registry;
    return registry;
}

}  // namespace

ThemableControl::ThemableControl(int themeStyle) : m_themeStyle(themeStyle)
{
    Registry().insert(this);
}

ThemableControl::~ThemableControl()
{
    if (m_registered)
        Registry().erase(this);
}

void ThemableControl::UnregisterControl()
{
    Registry().erase(this);
    m_registered = false;
}

void ThemableControl::EnableThemedScrollBars(wxWindow* /*window*/) {}

ThemeProperty* SharedStaticLineProperty()
{
    static ThemePropertyStaticLine property(0);
    return &property;
}

void ApplyThemeToAllControls()
{
    // A control may be destroyed by another's reaction: walk a copy and skip
    // what has left the registry meanwhile.
    const std::vector<ThemableControl*> controls(Registry().begin(), Registry().end());
    for (ThemableControl* control : controls) {
        if (Registry().count(control) == 0)
            continue;
        control->GetThemeProperty()->Update(control->GetThemeStyle());
        control->OnThemeChanged();
        if (auto* window = dynamic_cast<wxWindow*>(control))
            window->Refresh(false);
    }
}

size_t CountRegisteredControls()
{
    return Registry().size();
}

}  // namespace qorThemes

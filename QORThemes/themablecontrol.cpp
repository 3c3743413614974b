#include "QORThemes/themablecontrol.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <wx/settings.h>
#include <wx/window.h>

#include "QORThemes/scrollbars.h"
#include "QORThemes/systemcolors.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/themedscrollbars.h"

namespace qorThemes {

namespace {

// Each object with the number of its registration: an object made while
// another is being destroyed may take the same address.
std::map<ThemableControl*, std::uint64_t>& Registry()
{
    static std::map<ThemableControl*, std::uint64_t> registry;
    return registry;
}

bool StillRegistered(const std::pair<ThemableControl*, std::uint64_t>& entry)
{
    const auto found = Registry().find(entry.first);
    return found != Registry().end() && found->second == entry.second;
}

Color DesktopColor(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return Color(colour.Red(), colour.Green(), colour.Blue());
}

SystemColors DesktopColors()
{
    return SystemColors{DesktopColor(wxSYS_COLOUR_MENUBAR), DesktopColor(wxSYS_COLOUR_GRAYTEXT),
                        DesktopColor(wxSYS_COLOUR_HIGHLIGHT)};
}

// Every program with themed objects gives the system-colour theme the
// desktop's own colours.
const bool g_desktopColorsInstalled = (SetSystemColorProvider(&DesktopColors), true);

}  // namespace

ThemableControl::ThemableControl(int themeStyle) : m_themeStyle(themeStyle)
{
    static std::uint64_t registrations = 0;
    Registry().emplace(this, ++registrations);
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
    m_brush = wxBrush();
}

const wxBrush& ThemableControl::GetBrush(const Color& color)
{
    if (!m_brush.IsOk() || m_brushColor != color) {
        m_brush = wxBrush(wxColour(color.red, color.green, color.blue));
        m_brushColor = color;
    }
    return m_brush;
}

void ThemableControl::EnableThemedScrollBars(wxWindow* window)
{
    ThemedScrollBars::Attach(window);
}

ThemeProperty* SharedStaticLineProperty()
{
    static ThemePropertyStaticLine property(0);
    return &property;
}

void ApplyThemeToAllControls()
{
    if (IsSystemColorThemeActive())
        UseNativeScrollBars();
    else
        UseThemedScrollBars();
    ThemedScrollBars::SwitchAll();
    // A reaction may destroy or create themed objects: walk a copy and skip
    // what has left the registry meanwhile. Objects made during the switch
    // were built with the new theme already.
    const std::vector<std::pair<ThemableControl*, std::uint64_t>> controls(Registry().begin(),
                                                                                  Registry().end());
    for (const auto& entry : controls) {
        if (!StillRegistered(entry))
            continue;
        ThemableControl* control = entry.first;
        control->GetThemeProperty()->Update(control->GetThemeStyle());
        control->OnThemeChanged();
        if (!StillRegistered(entry))
            continue;
        if (auto* window = dynamic_cast<wxWindow*>(control))
            window->Refresh(false);
    }
    for (const auto& entry : controls)
        if (StillRegistered(entry))
            entry.first->OnThemeSwitchDone();
}

std::size_t CountRegisteredControls()
{
    return Registry().size();
}

}  // namespace qorThemes

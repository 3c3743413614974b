#pragma once

// The second base of every themed control, frame and art provider: it keeps
// each live themed object in one registry, so that a theme switch reaches
// all of them, and gives them one interface for that switch.

#include "QORThemes/dpiscale.h"
#include "QORThemes/themeproperties.h"

class wxWindow;

namespace qorThemes {

class ThemableControl {
public:
    explicit ThemableControl(int themeStyle = 0);
    virtual ~ThemableControl();
    ThemableControl(const ThemableControl&) = delete;
    ThemableControl& operator=(const ThemableControl&) = delete;

    virtual void OnThemeChanged() = 0;
    virtual ThemeProperty* GetThemeProperty() = 0;

    int GetThemeStyle() const { return m_themeStyle; }
    void SetThemeStyle(int themeStyle) { m_themeStyle = themeStyle; }
    bool IsRegistered() const { return m_registered; }
    // Leaves the registry; the destructor does it for objects still in it.
    void UnregisterControl();

    // Attaches a window to the themed scroll bars. The desktop draws the
    // scroll bars while its colours are the theme, so nothing is attached.
    static void EnableThemedScrollBars(wxWindow* window);

private:
    bool m_registered = true;
    int m_themeStyle = 0;
};

// The property of objects that have none of their own.
ThemeProperty* SharedStaticLineProperty();

// The theme switch: every registered object updates its property, reacts to
// the new theme and, when it is a window, is repainted.
void ApplyThemeToAllControls();
// The number of registered objects (for tests).
size_t CountRegisteredControls();

}  // namespace qorThemes

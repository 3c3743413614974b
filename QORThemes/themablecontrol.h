#pragma once

// The second base of every themed control, frame and art provider: it keeps
// each live themed object in one registry, so that a theme switch reaches
// all of them, gives them one interface for that switch, and caches the
// brush their paint code asks for.

#include <cstddef>

#include <wx/brush.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/themeproperties.h"

class wxWindow;

namespace qorThemes {

struct ScrollBarCustomDraw;

class ThemableControl {
public:
    explicit ThemableControl(int themeStyle = 0);
    virtual ~ThemableControl();
    ThemableControl(const ThemableControl&) = delete;
    ThemableControl& operator=(const ThemableControl&) = delete;

    virtual void OnThemeChanged() = 0;
    virtual ThemeProperty* GetThemeProperty() = 0;
    // Called in a second pass of the theme switch, once every object has
    // reacted to the new theme: windows whose size follows their children
    // fit themselves to them then.
    virtual void OnThemeSwitchDone() {}

    int GetThemeStyle() const { return m_themeStyle; }
    void SetThemeStyle(int themeStyle) { m_themeStyle = themeStyle; }
    bool IsRegistered() const { return m_registered; }
    // Leaves the registry and drops the cached brush; the destructor does
    // it for objects still in the registry.
    void UnregisterControl();

    // A solid brush of `color`, made again only when the colour changes.
    // The object keeps it.
    const wxBrush& GetBrush(const Color& color);

    // Paints one part of a scroll bar the bar asked for in the colours of
    // `property`; false when the request is not a scroll bar's or not a
    // stage painted here. `result` tells the bar to skip its own drawing.
    static bool MSWOnScrollbarNotify(const ThemePropertyScrollBar& property, const ScrollBarCustomDraw* header,
                                     long* result);

    // Puts our own scroll bars beside a window that has the desktop's, in
    // their place while a colour theme is active.
    static void EnableThemedScrollBars(wxWindow* window);

private:
    bool m_registered = true;
    wxBrush m_brush;
    Color m_brushColor;
    int m_themeStyle = 0;
};

// The property of objects that have none of their own.
ThemeProperty* SharedStaticLineProperty();

// The theme switch: the scroll bars follow the desktop or the theme, then
// every registered object updates its property, reacts to the new theme
// and, when it is a window, is repainted; then each hears that the switch
// is done.
void ApplyThemeToAllControls();
// The number of registered objects (for tests).
std::size_t CountRegisteredControls();

}  // namespace qorThemes

#pragma once

// A toolkit window with the themable part: the shape of the themed controls
// that take the toolkit class's own constructor arguments and paint in the
// toolkit's colours until their theme drawing exists.

#include <utility>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

template <class Window, class Property = ThemePropertyStaticLine>
class ThemedWindow : public Window, public ThemableControl {
public:
    ThemedWindow() = default;
    // The toolkit class's constructor arguments; the theme style is 0 until
    // set (SetThemeStyle).
    template <class... Args>
    explicit ThemedWindow(Args&&... args) : Window(std::forward<Args>(args)...)
    {
    }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

protected:
    Property m_property;
};

}  // namespace qorThemes

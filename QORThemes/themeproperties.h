#pragma once

// Theme properties: the colours one kind of control paints with, copied from
// the current theme on every theme switch. While the desktop's colours are
// the theme, they are taken from the desktop.

#include "QORThemes/color.h"
#include "QORThemes/themegradient.h"

namespace qorThemes {

class ThemeProperty {
public:
    virtual ~ThemeProperty() = default;
    virtual void Update(int themeStyle) = 0;
};

class ThemePropertyHeader : public ThemeProperty {
public:
    explicit ThemePropertyHeader(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color text;
    Color border;
    ThemeGradient background;
};

class ThemePropertyListCtrl : public ThemeProperty {
public:
    explicit ThemePropertyListCtrl(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
    Color highlightBackground;
    Color inactiveHighlightBackground;
    Color text;
    Color highlightText;
    Color inactiveHighlightText;
    Color border;
    ThemePropertyHeader header;
};

class ThemePropertyPanel : public ThemeProperty {
public:
    explicit ThemePropertyPanel(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color background;
    Color text;
};

class ThemePropertyStaticLine : public ThemeProperty {
public:
    explicit ThemePropertyStaticLine(int themeStyle = 0) { Update(themeStyle); }
    void Update(int themeStyle) override;

    Color border;
};

}  // namespace qorThemes

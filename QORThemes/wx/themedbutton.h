#pragma once

// The themed push buttons' common part: a painted button with the
// themable part, repainted by a theme switch, that paints the desktop's
// own button under the desktop's colours.

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/buttonpaint.h"
#include "QORThemes/wx/paintedbutton.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

template <class Base>
class ThemedButton : public PaintedButton<Base>, public ThemableControl {
public:
    explicit ThemedButton(int themeStyle = 0) : ThemableControl(themeStyle), m_property(themeStyle)
    {
        BindUnregisterOnDestroy(this, this);
    }
    ~ThemedButton() override { this->SendDestroyEvent(); }

    void OnThemeChanged() override { this->Refresh(false); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    // Paints the button on `dc` as it stands.
    void Draw(wxDC& dc)
    {
        const wxRect rect(wxPoint(0, 0), this->GetClientSize());
        const int flags = ReadButtonFlags(this, this->IsPressed());
        DrawFace(dc, rect, flags, GetParentBackgroundColor(this));
    }

protected:
    bool CreateThemedButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    {
        if (!this->CreateButton(parent, id, pos, size, style, "button", [this](wxDC& dc) { Draw(dc); }))
            return false;
        this->Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundThemeDependent);
        return true;
    }

    virtual void DrawFace(wxDC& dc, const wxRect& rect, int flags, const Color& background) = 0;

    ThemePropertyButton m_property;
};

}  // namespace qorThemes

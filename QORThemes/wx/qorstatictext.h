#pragma once

// The themed static text, named "staticText": painted by the program (a
// desktop label cannot be painted) in the theme's text colour over its
// parent's background, blended toward it while disabled. Under the
// desktop's colours it paints itself in its own colour.

#include <optional>

// The desktop label first: the generic one hides it otherwise.
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorStaticText : public wxGenericStaticText, public ThemableControl {
public:
    qorStaticText() = default;
    qorStaticText(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& label,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    qorStaticText(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0)
        : qorStaticText(0, parent, id, label, pos, size, style)
    {
    }

    bool Enable(bool enable = true) override;
    // The destroy event must reach the control while it is whole.
    ~qorStaticText() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertyStaticText m_property;
    std::optional<Color> m_savedForeground;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorStaticText);
};

// The colour of a themed label: the desktop's colour for its kind of
// control (`native`, kept in `saved` the first time) under the desktop's
// colours, otherwise the theme's; blended toward the parent background while
// the window is disabled. Sets it as the window's foreground.
void ApplyLabelColour(wxWindow* window, std::optional<Color>& saved, const wxColour& native, const Color& themed);

}  // namespace qorThemes

#pragma once

// The themed group box, named "groupBox": the desktop's frame with its
// label in the theme's text colour and its line in the theme's border
// colour, both blended toward the parent background while disabled. Under
// the desktop's colours it has its own label colour and frame.

#include <optional>

#include <wx/statbox.h>

#include "QORThemes/themablecontrol.h"

typedef struct _GtkCssProvider GtkCssProvider;

namespace qorThemes {

class qorStaticBox : public wxStaticBox, public ThemableControl {
public:
    qorStaticBox() = default;
    qorStaticBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    ~qorStaticBox() override;

    bool Enable(bool enable = true) override;
    void OnThemeChanged() override;
    // The title's colour is picked for the parent's background, which is
    // the new theme's only once every control has taken it.
    void OnThemeSwitchDone() override { OnThemeChanged(); }
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    // The colour the frame line is drawn in; invalid under the desktop's
    // colours.
    wxColour GetFrameColour() const { return m_frame; }

private:
    ThemePropertyStaticBox m_property;
    std::optional<Color> m_savedForeground;
    GtkCssProvider* m_frameStyle = nullptr;
    wxColour m_frame;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorStaticBox);
};

}  // namespace qorThemes

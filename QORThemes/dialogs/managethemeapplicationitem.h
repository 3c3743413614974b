#pragma once

// One row of the theme manager: a label on alternating white and light grey,
// and after it two slots holding colour swatches or empty placeholders.

#include <wx/window.h>

namespace qorThemes {
class Color;
}

class ManageThemeApplicationItem : public wxWindow {
public:
    ManageThemeApplicationItem(wxWindow* parent, const wxString& label);

    // The next row is white.
    static void ResetRowShading();

protected:
    wxSizer* GetRowSizer() const { return GetSizer(); }
};

class ManageThemeApplicationColorItem : public ManageThemeApplicationItem {
public:
    // A missing colour leaves its slot an empty placeholder; the captions
    // ("Fg", "Bg") name the swatches of a pair.
    ManageThemeApplicationColorItem(wxWindow* parent, wxWindow* manager, const wxString& label,
                                    qorThemes::Color* first, qorThemes::Color* second,
                                    const wxString& firstCaption = wxString(),
                                    const wxString& secondCaption = wxString());

private:
    void AddColorPanel(wxWindow* manager, qorThemes::Color* color, const wxString& caption);
};

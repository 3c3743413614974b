/*
 * Declares a button that adds only its face and best size to ThemedButton, which brings the
 * window, the input handling and the theme property.
 */
#pragma once

// The themed text button of the setup panels and dialogs.

#include <wx/button.h>

#include "QORThemes/wx/themedbutton.h"

namespace qorThemes {

class qorButton : public ThemedButton<wxButton> {
public:
    // Needed for creation by class name; it makes no window yet.
    qorButton() = default;
    qorButton(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& label,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    // Same button with theme style 0.
    qorButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = 0);

protected:
    void DrawFace(wxDC& dc, const wxRect& rect, int flags, const Color& background) override;
    wxSize DoGetBestSize() const override;

private:
    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorButton);
};

}  // namespace qorThemes

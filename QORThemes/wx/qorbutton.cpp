/*
 * Creates the button window, gives it its label and then its size, and afterwards draws the face
 * whenever the base class asks. DrawFace checks the active theme at every paint and hands the
 * whole face to the native drawing under the desktop's colours.
 */
#include "QORThemes/wx/qorbutton.h"

#include "QORThemes/theme_library.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorButton, wxButton);

qorButton::qorButton(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style)
    : ThemedButton(themeStyle)
{
    CreateThemedButton(parent, id, pos, size, style);
    // The label has to be in place before SetInitialSize: for a default size the dimensions come
    // from DoGetBestSize, which measures it.
    wxControl::SetLabel(label);
    SetInitialSize(size);
}

qorButton::qorButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                     const wxSize& size, long style)
    : qorButton(0, parent, id, label, pos, size, style)
{
}

void qorButton::DrawFace(wxDC& dc, const wxRect& rect, int flags, const Color& background)
{
    // A button given a picture (a row's cancel cross) shows it instead of
    // its text.
    const wxBitmap picture = GetBitmap();
    if (IsSystemColorThemeActive()) {
        DrawNativeButton(this, dc, rect, flags, GetLabel(), picture);
        return;
    }
    // Fill and border go down in one pass, before the picture or label.
    DrawButtonFace(background, m_property, dc, rect, flags, BUTTON_FILL_AND_BORDER);
    if (picture.IsOk())
        DrawButtonBitmap(dc, picture, rect, wxPoint(), flags);
    else
        DrawButtonLabel(background, m_property, dc, GetLabel(), rect, flags);
}

wxSize qorButton::DoGetBestSize() const
{
    return ButtonBestSize(this, GetLabel());
}

}  // namespace qorThemes

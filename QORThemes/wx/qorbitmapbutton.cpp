/*
 * Draws a picture button either in the desktop's look or as themed layers, choosing at each paint,
 * so a theme switch needs only a repaint. The base class creates the window and handles input;
 * this class supplies the face and the best size, both taken from the normal-state bitmap.
 */
#include "QORThemes/wx/qorbitmapbutton.h"

#include "QORThemes/theme_library.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorBitmapButton, wxBitmapButton);

qorBitmapButton::qorBitmapButton(int themeStyle, wxWindow* parent, wxWindowID id, const wxBitmap& bitmap,
                                 const wxPoint& pos, const wxSize& size, long style)
    : ThemedButton(themeStyle)
{
    CreateThemedButton(parent, id, pos, size, style);
    // Set before SetInitialSize, which fills default dimensions from DoGetBestSize and so needs
    // the picture.
    SetBitmapLabel(bitmap);
    SetInitialSize(size);
}

qorBitmapButton::qorBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                                 const wxSize& size, long style)
    : qorBitmapButton(0, parent, id, bitmap, pos, size, style)
{
}

void qorBitmapButton::SetBitmapOffset(const wxPoint& offset)
{
    m_offset = offset;
    Refresh(false);
}

void qorBitmapButton::DrawFace(wxDC& dc, const wxRect& rect, int flags, const Color& background)
{
    if (IsSystemColorThemeActive()) {
        DrawNativeButton(this, dc, rect, flags, wxString(), GetBitmapLabel());
        return;
    }
    // Fill and border are separate passes so that a picture reaching the edge, or moved there by
    // the offset, cannot cover the border.
    DrawButtonFace(background, m_property, dc, rect, flags, BUTTON_FILL);
    DrawButtonBitmap(dc, GetBitmapLabel(), rect, m_offset, flags);
    DrawButtonFace(background, m_property, dc, rect, flags, BUTTON_BORDER);
}

wxSize qorBitmapButton::DoGetBestSize() const
{
    return ButtonBestSize(this, GetBitmapLabel());
}

}  // namespace qorThemes

#include "QORThemes/wx/qordockart.h"

#include <wx/dc.h>

namespace qorThemes {

namespace {

// The toolkit's button states (normal, hover, pressed) as the picture states.
int PictureState(int buttonState)
{
    if (buttonState & wxAUI_BUTTON_STATE_PRESSED)
        return 2;
    if (buttonState & wxAUI_BUTTON_STATE_HOVER)
        return 1;
    return 0;
}

}  // namespace

void qorDockArt::SetCustomButtonImage(int buttonId, int state, const wxBitmap& image)
{
    m_customButtons[{buttonId, state}] = image;
}

wxBitmap qorDockArt::GetCustomButtonImage(int buttonId, int state) const
{
    const auto found = m_customButtons.find({buttonId, state});
    return found == m_customButtons.end() ? wxNullBitmap : found->second;
}

void qorDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                                wxAuiPaneInfo& pane)
{
    const wxBitmap picture = GetCustomButtonImage(button, PictureState(buttonState));
    if (!picture.IsOk()) {
        wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
        return;
    }
    const wxColour background = GetColour(pane.state & wxAuiPaneInfo::optionActive
                                              ? wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR
                                              : wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
    dc.DrawBitmap(picture, rect.x + (rect.width - picture.GetWidth()) / 2,
                  rect.y + (rect.height - picture.GetHeight()) / 2, true);
}

}  // namespace qorThemes

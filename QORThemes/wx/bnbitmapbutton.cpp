/*
 * Paints a picture button through the Draw callback that the constructor hands to CreateButton,
 * keeping a faded copy of the normal picture and a screen-scaled size ready for it.
 */
#include "QORThemes/wx/bnbitmapbutton.h"

#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/buttonpaint.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

wxIMPLEMENT_DYNAMIC_CLASS(bnBitmapButton, wxBitmapButton);

bnBitmapButton::bnBitmapButton(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap, const wxPoint& pos,
                               const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    const int scale = qorThemes::GetDpiScalePercent();
    // Set before CreateButton, because DoGetBestSize answers with m_size; a width of 33 at 150 %
    // becomes 49.
    m_size = wxSize(size.x * scale / 100, size.y * scale / 100);
    CreateButton(parent, id, pos, m_size, style, name,
                 [this](wxDC& dc) { Draw(dc, wxRect(wxPoint(0, 0), GetClientSize())); });
    SetValidator(validator);
    Bind(wxEVT_ERASE_BACKGROUND, &qorThemes::EraseBackgroundNever);
    SetBitmapLabel(bitmap);
    SetInitialSize(m_size);
}

void bnBitmapButton::DoSetBitmap(const wxBitmapBundle& bitmap, wxAnyButtonBase::State which)
{
    PaintedButton::DoSetBitmap(bitmap, which);
    // The base call comes first so that GetBitmapLabel already returns the new picture; other
    // states leave the faded copy alone.
    if (which == State_Normal)
        m_disabled = qorThemes::MakeDisabledBitmap(GetBitmapLabel(), 128);
}

void bnBitmapButton::Draw(wxDC& dc, const wxRect& rect)
{
    const bool enabled = IsEnabled();
    const wxBitmap& picture = !enabled && m_disabled.IsOk() ? m_disabled : GetBitmapLabel();
    const wxColour background = GetParent() != nullptr ? GetParent()->GetBackgroundColour() : *wxBLACK;
    // Just the size is passed on, as the face is painted from the origin.
    qorThemes::DrawRoundedBitmapButton(dc, rect.GetSize(), picture, IsPressed(), enabled, background);
}

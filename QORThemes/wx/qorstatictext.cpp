/*
 * Paints a label into a bitmap and copies it to the window in one step, so that no half-drawn
 * state shows. ApplyLabelColour, which other themed labels can share, sets the foreground colour.
 * Construction, Enable and theme changes all reach it through OnThemeChanged.
 */
#include "QORThemes/wx/qorstatictext.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorStaticText, wxGenericStaticText);

void ApplyLabelColour(wxWindow* window, std::optional<Color>& saved, const wxColour& native, const Color& themed)
{
    // Only the first call stores `native`; later calls keep the saved colour whatever they pass.
    if (!saved)
        saved = ColorFromWxColour(native);
    const Color colour = IsSystemColorThemeActive() ? *saved : themed;
    window->SetForegroundColour(ToWxColour(
        window->IsEnabled() ? colour : MakeDisabledColor(GetParentBackgroundColor(window), colour)));
    window->Refresh(false);
}

qorStaticText::qorStaticText(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& label,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxGenericStaticText(parent, id, label, pos, size, style, "staticText"), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundThemeDependent);
    Bind(wxEVT_PAINT, &qorStaticText::OnPaint, this);
    OnThemeChanged();
}

bool qorStaticText::Enable(bool enable)
{
    // The base call comes first because the colour depends on IsEnabled.
    const bool changed = wxGenericStaticText::Enable(enable);
    OnThemeChanged();
    return changed;
}

void qorStaticText::OnThemeChanged()
{
    // The desktop's label colour: the window's own may have come from a
    // themed parent panel already.
    ApplyLabelColour(this, m_savedForeground, wxStaticText::GetClassDefaultAttributes().colFg, m_property.text);
}

void qorStaticText::OnPaint(wxPaintEvent& event)
{
    if (IsSystemColorThemeActive()) {
        // Skipping hands the event on to the generic control's own paint handler, so no paint DC
        // may be made before this point.
        event.Skip();
        return;
    }
    const wxSize size = GetClientSize();
    wxPaintDC paint(this);
    // The paint DC is made before this check because a paint handler must create one even when it
    // draws nothing. An empty size cannot have a valid bitmap.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y);
    wxMemoryDC dc(bitmap);
    const wxColour background = GetParentBackgroundWxColour(this);
    dc.SetFont(GetFont());
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetTextBackground(background);
    const Color& text = m_property.text;
    // The text colour is worked out here from the theme, not taken from the window's foreground.
    dc.SetTextForeground(
        ToWxColour(IsEnabled() ? text : MakeDisabledColor(ColorFromWxColour(background), text)));
    dc.DrawText(GetLabel(), 0, 0);
    // The bitmap is taken out of the memory DC before it is drawn elsewhere.
    dc.SelectObject(wxNullBitmap);
    paint.DrawBitmap(bitmap, 0, 0);
}

}  // namespace qorThemes

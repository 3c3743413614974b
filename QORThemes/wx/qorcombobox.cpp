/*
 * Lays the theme's colours over the toolkit's owner-drawn combo box. Recolour computes the field
 * colours and gives them to the box and its list; it runs at construction, on enabling or
 * disabling and on a theme switch. The two draw overrides compute the same colours afresh for each
 * row, and under the desktop's colours painting goes back to the toolkit.
 */
#include "QORThemes/wx/qorcombobox.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/wx/choicepaint.h"
#include "QORThemes/wx/outlinecontainer.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorComboBox, wxOwnerDrawnComboBox);

qorComboBox::qorComboBox()
{
    BindUnregisterOnDestroy(this, this);
}

qorComboBox::qorComboBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, int n, const wxString choices[], long style)
    : qorComboBox()
{
    Create(parent, id, value, pos, size, n, choices, style | wxBORDER_NONE, wxDefaultValidator, "comboBox");
    // The frame colour in the container depends on this box's focus, so both focus events repaint
    // it. The pointer is null until SetOutlineContainer is called, and the event is skipped to
    // keep the toolkit's own focus handling.
    const auto refreshContainer = [this](wxFocusEvent& event) {
        if (m_container != nullptr)
            m_container->Refresh(false);
        event.Skip();
    };
    Bind(wxEVT_SET_FOCUS, refreshContainer);
    Bind(wxEVT_KILL_FOCUS, refreshContainer);
    // The field around the edit box (or with the shown item when read-only)
    // and the button with the theme's arrows; the edit box paints its text.
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
        // Decided before a paint DC is made, so that the toolkit's handler does the whole
        // painting.
        if (IsSystemColorThemeActive()) {
            event.Skip();
            return;
        }
        wxPaintDC dc(this);
        dc.SetFont(GetFont());
        ChoiceFace face = ReadChoiceFace(this, HasFlag(wxCB_READONLY) ? GetValue() : wxString());
        DrawChoiceControl(dc, m_property, face, false);
    });
    // The button grows with the display scale: 15 pixels at 100 percent, 22 at 150, 30 at 200.
    SetButtonPosition(GetDpiScalePercent() * 15 / 100, -1, wxRIGHT, 0);
    Recolour();
}

qorComboBox::~qorComboBox()
{
    SendDestroyEvent();
}

FieldColors qorComboBox::GetFieldColors() const
{
    return MakeFieldColors(m_property.background, m_property.text, GetParentBackgroundColor(this), IsThisEnabled(),
                           false);
}

void qorComboBox::Recolour()
{
    const FieldColors colors = GetFieldColors();
    ApplyFieldColors(this, colors);
    // The toolkit may put off making the list until it is opened; it must exist before it can be
    // coloured.
    EnsurePopupControl();
    ApplyFieldColors(GetVListBoxComboPopup(), colors);
}

void qorComboBox::OnThemeChanged()
{
    // The container is held as a plain window, so the cast finds out whether it can recolour
    // itself; it also yields null when none is set.
    if (auto* container = dynamic_cast<OutlineContainer*>(m_container))
        container->Recolour();
    Recolour();
}

bool qorComboBox::Enable(bool enable)
{
    // The state changes first, because GetFieldColors reads it.
    const bool changed = wxOwnerDrawnComboBox::Enable(enable);
    Recolour();
    return changed;
}

void qorComboBox::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    // A negative width means "not given" and passes through. Otherwise the least is the button
    // plus 24 pixels: 39 at 100 percent, 54 at 200.
    if (width >= 0)
        width = std::max(width, GetDpiScalePercent() * 15 / 100 + 24);
    wxOwnerDrawnComboBox::DoSetSize(x, y, width, height, sizeFlags);
}

void qorComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (IsSystemColorThemeActive()) {
        wxOwnerDrawnComboBox::OnDrawBackground(dc, rect, item, flags);
        return;
    }
    const FieldColors colors = GetFieldColors();
    // The closed field is drawn through this method too, marked as the control; just the selected
    // row of the open list swaps its colours.
    const bool selected = (flags & wxODCB_PAINTING_SELECTED) && !(flags & wxODCB_PAINTING_CONTROL);
    const wxColour fill = ToWxColour(selected ? colors.text : colors.background);
    dc.SetPen(wxPen(fill));
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
}

void qorComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const
{
    if (!IsSystemColorThemeActive()) {
        const FieldColors colors = GetFieldColors();
        const bool selected = (flags & wxODCB_PAINTING_SELECTED) && !(flags & wxODCB_PAINTING_CONTROL);
        // Mirrors the swap in OnDrawBackground, so the text of a selected row stands out from its
        // fill. The base class then draws with this foreground.
        dc.SetTextForeground(ToWxColour(selected ? colors.background : colors.text));
    }
    wxOwnerDrawnComboBox::OnDrawItem(dc, rect, item, flags);
}

}  // namespace qorThemes

/*
 * Paints a closed choice field in two steps. The window's state is first copied into a face, and
 * the drawing then takes its state from that face alone and never asks the window. The field is
 * filled first, the button and text go on top, and the outline comes last so that nothing covers
 * it. The button is built in a bitmap of its own and copied over in one go.
 */
#include "QORThemes/wx/choicepaint.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/window.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

// The arrow in a box (corners inclusive), row by row from its tip to its
// base; a box of even width loses a column.
void DrawArrow(wxDC& dc, int left, int top, int right, int bottom, bool up)
{
    int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width <= 0 || height <= 0)
        return;
    // An odd width gives the tip a single centre pixel. From left 4 to right 10 the width is 7,
    // the centre 7 and half 3.
    if (width % 2 == 0)
        --width;
    const int centre = (2 * left + width - 1) / 2;
    const int half = (width - 1) / 2;
    for (int row = 0; row < height; ++row) {
        // Rounds row * half / (height - 1) to the nearest pixel: with half 3 and height 6 the
        // spreads are 0, 1, 1, 2, 2, 3. An arrow of one row is drawn at full width, which also
        // avoids dividing by zero.
        const int spread = height == 1 ? half : (row * half * 2 + height - 1) / (2 * (height - 1));
        const int y = up ? top + row : bottom - row;
        dc.DrawRectangle(centre - spread, y, 2 * spread + 1, 1);
    }
}

}  // namespace

ChoiceFace ReadChoiceFace(const wxWindow* window, const wxString& text)
{
    ChoiceFace face;
    face.client = wxRect(wxPoint(0, 0), window->GetClientSize());
    face.text = text;
    face.enabled = window->IsEnabled();
    face.focused = window->HasFocus();
    face.parentBackground = GetParentBackgroundColor(window);
    face.scale = GetDpiScalePercent();
    return face;
}

void DrawDropDownButton(wxDC& dc, const wxRect& rect, const ThemeGradient& gradient, const Color& colour, int scale)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    wxBitmap button(rect.width, rect.height);
    {
        // The inner scope ends the memory DC, which releases the bitmap before it is drawn below.
        wxMemoryDC memory(button);
        // wxNORTH runs the gradient upwards: the start colour lies at the bottom, the finish
        // colour at the top.
        memory.GradientFillLinear(wxRect(rect.GetSize()), ToWxColour(gradient.start), ToWxColour(gradient.finish),
                                  wxNORTH);
        memory.SetPen(*wxTRANSPARENT_PEN);
        memory.SetBrush(wxBrush(ToWxColour(colour)));
        const int w = rect.width;
        const int h = rect.height;
        const int q = scale * 4 / 100;
        const int v = scale * 3 / 100;
        const int g = scale * 2 / 100;
        DrawArrow(memory, q, v, w - q - 1, h / 2 - g, true);
        DrawArrow(memory, q, h / 2 + g, w - q - 1, h - v - 1, false);
    }
    dc.DrawBitmap(button, rect.GetPosition(), false);
}

wxRect DrawChoiceControl(wxDC& dc, const ThemePropertyComboBox& property, const ChoiceFace& face, bool withBorder)
{
    const Color& back = face.parentBackground;
    const auto shown = [&](const Color& c) { return face.enabled ? c : MakeDisabledColor(back, c); };
    const wxRect& r = face.client;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(shown(property.background))));
    dc.DrawRectangle(r);
    const int space = dc.GetTextExtent(" ").x;
    const int l = face.scale * 15 / 100;
    // With a border the button moves one pixel left to leave the outline its column: a field 100
    // wide at scale 100 has the button on 84 to 98 and the outline on 99.
    const wxRect button(r.x + r.width - l - (withBorder ? 1 : 0), r.y, l, r.height);
    DrawDropDownButton(dc, button,
                       face.enabled ? property.buttonBackground : MakeDisabledGradient(back, property.buttonBackground),
                       shown(property.buttonText), face.scale);
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetTextForeground(ToWxColour(shown(property.text)));
    const int textHeight = dc.GetTextExtent(face.text).y;
    // The text is centred on the middle row: a field 21 high at y 0 has middle row 10, so text 16
    // high starts at 2.
    dc.DrawText(ChopText(dc, face.text, r.width - 3 * space - l), r.x + 3 * space,
                (r.height + 2 * r.y - 1) / 2 - textHeight / 2);
    if (withBorder) {
        const Color border = face.focused && face.enabled ? FocusRectangleColor(property.border)
                                                          : shown(property.border);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        DrawRectOutline(dc, r, border);
    }
    return button;
}

}  // namespace qorThemes

#include "QORThemes/wx/choicepaint.h"

#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/window.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

// The arrow in a box (corners inclusive); a box of even width loses a column.
void DrawArrow(wxGraphicsContext& gc, int left, int top, int right, int bottom, bool up)
{
    int width = right - left + 1;
    const int height = bottom - top + 1;
    if (width <= 0 || height <= 0)
        return;
    if (width % 2 == 0)
        --width;
    right = left + width - 1;
    const int centre = (2 * left + width - 1) / 2;
    // Pixel centres, so the arrow stays inside its box.
    const auto at = [](int v) { return v + 0.5; };
    wxGraphicsPath path = gc.CreatePath();
    if (up) {
        path.MoveToPoint(at(right), at(bottom));
        path.AddLineToPoint(at(centre), at(top));
        path.AddLineToPoint(at(left), at(bottom));
    } else {
        path.MoveToPoint(at(right), at(top));
        path.AddLineToPoint(at(centre), at(bottom));
        path.AddLineToPoint(at(left), at(top));
    }
    path.CloseSubpath();
    gc.DrawPath(path, wxODDEVEN_RULE);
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
        wxMemoryDC memory(button);
        memory.GradientFillLinear(wxRect(rect.GetSize()), ToWxColour(gradient.start), ToWxColour(gradient.finish),
                                  wxNORTH);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(memory));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        gc->SetPen(wxPen(ToWxColour(colour), 1, wxPENSTYLE_SOLID));
        gc->SetBrush(wxBrush(ToWxColour(colour)));
        const int w = rect.width;
        const int h = rect.height;
        const int q = scale * 4 / 100;
        const int v = scale * 3 / 100;
        const int g = scale * 2 / 100;
        DrawArrow(*gc, q, v, w - q - 1, h / 2 - g, true);
        DrawArrow(*gc, q, h / 2 + g, w - q - 1, h - v - 1, false);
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
    const wxRect button(r.x + r.width - l - (withBorder ? 1 : 0), r.y, l, r.height);
    DrawDropDownButton(dc, button,
                       face.enabled ? property.buttonBackground : MakeDisabledGradient(back, property.buttonBackground),
                       shown(property.buttonText), face.scale);
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetTextForeground(ToWxColour(shown(property.text)));
    const int textHeight = dc.GetTextExtent(face.text).y;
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

#include "QORThemes/scrollbarpaint.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

namespace {

wxColour ToColour(const Color& color)
{
    return wxColour(color.red, color.green, color.blue);
}

void PaintThumb(wxDC& dc, const wxSize& size, bool horizontal, int scale)
{
    const int along = 1 * scale / 100;
    const int across = 3 * scale / 100;
    wxRect thumb(0, 0, size.x, size.y);
    thumb.Deflate(horizontal ? along : across, horizontal ? across : along);
    if (thumb.width < 2 || thumb.height < 2)
        return;
    int radius = 3 * scale / 100;
    if (radius % 2 != 0)
        ++radius;
    dc.DrawRoundedRectangle(thumb.x, thumb.y, thumb.width - 1, thumb.height - 1, radius);
}

void PaintArrowButton(wxDC& dc, const wxSize& size, int item, bool horizontal, int scale)
{
    wxRect b(0, 0, size.x, size.y);
    b.Deflate(3 * scale / 100);
    if (b.width < 2 || b.height < 2)
        return;
    const bool towardEnd = item == SB_PART_LINE_DOWN;
    const int m = std::min(b.width, b.height);
    // A pill end: rounded on the outer side, flat toward the track.
    wxRect cap;
    if (horizontal)
        cap = towardEnd ? wxRect(b.x, b.y, b.width / 2, b.height - 1)
                        : wxRect(b.x + b.width - b.width / 2 - 1, b.y, b.width / 2, b.height - 1);
    else
        cap = towardEnd ? wxRect(b.x, b.y, b.width - 1, b.height / 2)
                        : wxRect(b.x, b.y + b.height - b.height / 2 - 1, b.width - 1, b.height / 2);
    dc.DrawRectangle(cap);
    dc.DrawEllipse(b.x, b.y, m - 1, m - 1);

    const int right = b.x + b.width - 1;
    const int bottom = b.y + b.height - 1;
    const int cx = (b.x + right) / 2;
    const int cy = (b.y + bottom) / 2;
    const int a = 3 * scale / 100;
    const int c = 2 * scale / 100;
    wxPoint glyph[3];
    if (horizontal && !towardEnd)
        glyph[0] = {right - a, b.y + c}, glyph[1] = {b.x + a, cy}, glyph[2] = {right - a, bottom - c};
    else if (horizontal)
        glyph[0] = {b.x + a, b.y + c}, glyph[1] = {right - a, cy}, glyph[2] = {b.x + a, bottom - c};
    else if (!towardEnd)
        glyph[0] = {b.x + c, bottom - a}, glyph[1] = {cx, b.y + a}, glyph[2] = {right - c, bottom - a};
    else
        glyph[0] = {b.x + c, b.y + a}, glyph[1] = {cx, bottom - a}, glyph[2] = {right - c, b.y + a};
    // The glyph is black in every theme.
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, glyph, 0, 0, wxWINDING_RULE);
}

}  // namespace

void PaintScrollBarPart(wxDC& dc, const wxRect& rect, int item, int state, bool horizontal,
                        const ThemePropertyScrollBar& property, int scale)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    // Composed off screen, copied in one step: no flicker while dragging.
    wxBitmap bitmap(rect.width, rect.height, 24);
    {
        wxMemoryDC memory(bitmap);
        const wxColour background = ToColour(property.background);
        memory.SetBackground(wxBrush(background));
        memory.Clear();

        Color part = property.knob;
        if (state & (SB_STATE_PRESSED | SB_STATE_HOT))
            part = property.knobHighlighted;
        else if (state & SB_STATE_DISABLED)
            part = property.knob.Blend(property.background, 127);
        memory.SetPen(wxPen(ToColour(part)));
        memory.SetBrush(wxBrush(ToColour(part)));
        if (item == SB_PART_LINE_UP || item == SB_PART_LINE_DOWN)
            PaintArrowButton(memory, rect.GetSize(), item, horizontal, scale);
        else if (item == SB_PART_THUMB)
            PaintThumb(memory, rect.GetSize(), horizontal, scale);
    }
    dc.DrawBitmap(bitmap, rect.GetPosition(), false);
}

bool ThemableControl::MSWOnScrollbarNotify(const ThemePropertyScrollBar& property, const ScrollBarCustomDraw* header,
                                           long* result)
{
    if (header == nullptr || header->code != NM_COOLSB_CUSTOMDRAW)
        return false;
    if (header->drawStage == CDDS_PREPAINT) {
        *result = CDRF_SKIPDEFAULT;
        return true;
    }
    if (header->drawStage != CDDS_ITEMPREPAINT || header->dc == nullptr)
        return false;
    PaintScrollBarPart(*header->dc, header->rect, header->item, header->state, header->bar == SB_BAR_HORIZONTAL,
                       property, GetDpiScalePercent());
    *result = CDRF_SKIPDEFAULT;
    return true;
}

}  // namespace qorThemes

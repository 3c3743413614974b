/*
 * Paints an AUI toolbar's background, items, separators, gripper and overflow button in theme
 * colours. Every drawing method but DrawOverflowButton first checks for the desktop's colours and
 * then leaves the work to the toolkit's default art. Otherwise DrawButton and DrawDropDownButton
 * take positions from LayOut, fill the highlight for the state and draw picture and label over it,
 * in that order. The font, flags and text orientation held by the base class decide whether and
 * where text appears. Tool and element sizes are the base art's, scaled by the DPI percentage.
 */
#include "QORThemes/wx/qortoolbarart.h"

#include <algorithm>

#include <wx/aui/framemanager.h>
#include <wx/dc.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/artpaint.h"

namespace qorThemes {

namespace {

// The item's picture for its state: the disabled one when disabled. A tool
// added without a disabled picture shows its normal one greyed, as the
// toolkit's own art does, not an empty slot.
wxBitmap ItemBitmap(const wxAuiToolBarItem& item, wxWindow* window)
{
    return item.GetCurrentBitmapFor(window);
}

void DrawFilledRect(wxDC& dc, const wxRect& rect, const wxPen& pen, const wxColour& fill)
{
    dc.SetPen(pen);
    dc.SetBrush(wxBrush(fill));
    dc.DrawRectangle(rect);
}

}  // namespace

qorToolBarArt::qorToolBarArt() : ThemableControl(0), m_property(0)
{
    wxAuiDefaultToolBarArt::SetFont(*wxSMALL_FONT);
}

wxAuiToolBarArt* qorToolBarArt::Clone()
{
    // The caller owns the new object. It starts from the constructor's defaults; this object's
    // flags, font and text orientation are not carried over.
    return new qorToolBarArt;
}

void qorToolBarArt::DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawBackground(dc, window, rect);
        return;
    }
    FillGradient(dc, rect, m_property.background, wxNORTH);
}

// Plain-background toolbars take the middle of the toolbar gradient.
void qorToolBarArt::DrawPlainBackground(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawPlainBackground(dc, window, rect);
        return;
    }
    DrawFilledRect(dc, rect, *wxTRANSPARENT_PEN, ToWxColour(m_property.background.GetMidColor()));
}

void qorToolBarArt::DrawLabel(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawLabel(dc, window, item, rect);
        return;
    }
    dc.SetFont(m_font);
    // A fixed sample with tall and hanging letters gives every label the same height, so labels
    // with and without descenders share a baseline.
    const int height = dc.GetTextExtent("ABCDHgj").y;
    // Cuts off a label that is too long for its rectangle; the clipping ends with the scope.
    wxDCClipper clip(dc, rect);
    DrawItemLabel(dc, item, wxPoint(rect.x + 1, rect.y + (rect.height - height) / 2));
}

// Places picture and text inside rect. The width in bitmapWidth is used only to centre the picture
// when text is at the bottom; the text is centred on the whole rect. With a 40 by 40 rect at the
// origin, a 16 by 16 picture and text 14 high, the picture goes to (12, 5) and the text starts at
// y 25.
qorToolBarArt::ButtonLayout qorToolBarArt::LayOut(wxDC& dc, const wxAuiToolBarItem& item, const wxBitmap& bitmap,
                                                  const wxRect& rect, int bitmapWidth)
{
    ButtonLayout layout;
    if (m_flags & wxAUI_TB_TEXT) {
        // Stays set on the dc for DrawItemLabel, which selects no font itself.
        dc.SetFont(m_font);
        layout.textHeight = dc.GetTextExtent("ABCDHgj").y;
        layout.textWidth = dc.GetTextExtent(item.GetLabel()).x;
    }
    // Doubles keep the half pixel of odd sizes until the final cast: a picture 15 wide centred in
    // 40 lands at 12, where whole-number halves would give 13.
    const double bw = bitmap.IsOk() ? bitmap.GetWidth() : 0;
    const double bh = bitmap.IsOk() ? bitmap.GetHeight() : 0;
    if (m_textOrientation == wxAUI_TBTOOL_TEXT_BOTTOM) {
        layout.bitmap = wxPoint(static_cast<int>(rect.x + bitmapWidth / 2 - bw / 2),
                                static_cast<int>(rect.y + (rect.height - layout.textHeight) / 2 - bh / 2));
        layout.text = wxPoint(rect.x + rect.width / 2 - layout.textWidth / 2 + 1,
                              rect.y + rect.height - layout.textHeight - 1);
    } else if (m_textOrientation == wxAUI_TBTOOL_TEXT_RIGHT) {
        layout.bitmap = wxPoint(rect.x + 3, static_cast<int>(rect.y + rect.height / 2 - bh / 2));
        // Three pixels lie before the picture and three after it, so a 16 pixel picture in a rect
        // at x 0 puts the text at 22.
        layout.text = wxPoint(layout.bitmap.x + 3 + static_cast<int>(bw),
                              rect.y + rect.height / 2 - layout.textHeight / 2);
    }
    return layout;
}

void qorToolBarArt::DrawItemLabel(wxDC& dc, const wxAuiToolBarItem& item, const wxPoint& at)
{
    dc.SetTextForeground(ToWxColour(item.GetState() & wxAUI_BUTTON_STATE_DISABLED ? m_property.topLevelTextDisabled
                                                                                 : m_property.topLevelText));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    if (!item.GetLabel().empty())
        dc.DrawText(item.GetLabel(), at);
}

void qorToolBarArt::DrawButton(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawButton(dc, window, item, rect);
        return;
    }
    const int state = item.GetState();
    const wxBitmap bitmap = ItemBitmap(item, window);
    const ButtonLayout layout = LayOut(dc, item, bitmap, rect, rect.width);
    // The order sets precedence: pressed wins over hover, and hover or sticky over plain checked.
    // A checked item under the pointer keeps its toggle colours, only lighter. A disabled item
    // gets no highlight.
    if (!(state & wxAUI_BUTTON_STATE_DISABLED)) {
        if (state & wxAUI_BUTTON_STATE_PRESSED) {
            DrawFilledRect(dc, rect, *wxTRANSPARENT_PEN, ToWxColour(m_property.checkedBackgroundHighlight));
        } else if ((state & wxAUI_BUTTON_STATE_HOVER) || item.IsSticky()) {
            if (state & wxAUI_BUTTON_STATE_CHECKED)
                DrawFilledRect(dc, rect, wxPen(ToWxColour(m_property.borderToggle).ChangeLightness(110)),
                               ToWxColour(m_property.checkedBackgroundToggle).ChangeLightness(110));
            else
                DrawFilledRect(dc, rect, wxPen(ToWxColour(m_property.borderHighlight)),
                               ToWxColour(m_property.backgroundHighlight));
        } else if (state & wxAUI_BUTTON_STATE_CHECKED) {
            DrawFilledRect(dc, rect, wxPen(ToWxColour(m_property.borderToggle)),
                           ToWxColour(m_property.checkedBackgroundToggle));
        }
    }
    if (bitmap.IsOk())
        dc.DrawBitmap(bitmap, layout.bitmap, true);
    if (m_flags & wxAUI_TB_TEXT)
        DrawItemLabel(dc, item, layout.text);
}

void qorToolBarArt::DrawDropDownButton(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawDropDownButton(dc, window, item, rect);
        return;
    }
    const int state = item.GetState();
    const wxRect button(rect.x, rect.y, rect.width - 10, rect.height);
    // The two parts overlap by one column so that their borders share a line: in a rect 40 wide at
    // x 0, the button covers 0 to 29 and the drop-down 29 to 39.
    const wxRect dropDown(rect.x + rect.width - 11, rect.y, 11, rect.height);
    const wxBitmap bitmap = ItemBitmap(item, window);
    // With text at the bottom the picture is centred over the button part alone, leaving out the
    // arrow's strip.
    const ButtonLayout layout = LayOut(dc, item, bitmap, rect,
                                       m_textOrientation == wxAUI_TBTOOL_TEXT_BOTTOM ? rect.width - 10 : rect.width);
    if (state & wxAUI_BUTTON_STATE_PRESSED) {
        const wxColour pressed = ToWxColour(m_property.checkedBackgroundHighlight);
        DrawFilledRect(dc, button, *wxTRANSPARENT_PEN, pressed);
        // Neither part has a border while pressed, so the lighter fill is what tells the drop-down
        // from the button.
        DrawFilledRect(dc, dropDown, *wxTRANSPARENT_PEN, pressed.ChangeLightness(130));
    } else if ((state & wxAUI_BUTTON_STATE_HOVER) || item.IsSticky() || (state & wxAUI_BUTTON_STATE_CHECKED)) {
        wxColour fill = ToWxColour(m_property.backgroundHighlight);
        // Reached with neither hover nor sticky only when the item is checked, which then gets a
        // lighter fill than hover does.
        if (!(state & wxAUI_BUTTON_STATE_HOVER) && !item.IsSticky())
            fill = fill.ChangeLightness(120);
        const wxPen border(ToWxColour(m_property.borderHighlight));
        DrawFilledRect(dc, button, border, fill);
        DrawFilledRect(dc, dropDown, border, fill);
    }
    if (!bitmap.IsOk())
        return;
    const wxBitmap arrow = (state & wxAUI_BUTTON_STATE_DISABLED ? m_disabledButtonDropDownBmp : m_buttonDropDownBmp)
                               .GetBitmapFor(window);
    dc.DrawBitmap(bitmap, layout.bitmap, true);
    // Adding 5 gives the middle column of the 11 pixel strip.
    if (arrow.IsOk())
        dc.DrawBitmap(arrow, dropDown.x + 5 - arrow.GetWidth() / 2, rect.y + rect.height / 2 - arrow.GetHeight() / 2,
                      true);
    if (m_flags & wxAUI_TB_TEXT)
        DrawItemLabel(dc, item, layout.text);
}

void qorToolBarArt::DrawControlLabel(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawControlLabel(dc, window, item, rect);
        return;
    }
    // The label has a place only beneath the control, so other text orientations draw nothing.
    if (!(m_flags & wxAUI_TB_TEXT) || m_textOrientation != wxAUI_TBTOOL_TEXT_BOTTOM)
        return;
    dc.SetFont(m_font);
    const int height = dc.GetTextExtent("ABCDHgj").y;
    const int width = dc.GetTextExtent(item.GetLabel()).x;
    // A label wider than its control is left out whole, not clipped.
    if (width > rect.width)
        return;
    DrawItemLabel(dc, item, wxPoint(rect.x + rect.width / 2 - width / 2 + 1, rect.y + rect.height - height - 1));
}

void qorToolBarArt::DrawSeparator(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawSeparator(dc, window, rect);
        return;
    }
    const wxColour colour = ToWxColour(m_property.separator);
    // A vertical toolbar stacks its items, so the line runs across it. At y 10 with height 7 it is
    // drawn at y 13, the middle row.
    if (m_flags & wxAUI_TB_VERTICAL)
        DrawFilledRect(dc, wxRect(rect.x, (2 * rect.y + rect.height - 1) / 2, rect.width, 1), *wxTRANSPARENT_PEN,
                       colour);
    else
        DrawFilledRect(dc, wxRect((2 * rect.x + rect.width - 1) / 2, rect.y, 1, rect.height), *wxTRANSPARENT_PEN,
                       colour);
}

void qorToolBarArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultToolBarArt::DrawGripper(dc, window, rect);
        return;
    }
    const bool vertical = m_flags & wxAUI_TB_VERTICAL;
    int x = vertical ? rect.x + 2 : rect.x + 3;
    int y = vertical ? rect.y + 3 : rect.y + 2;
    // Each round steps before it draws, so the first dot is inset from the edge. In a horizontal
    // toolbar with a gripper 24 high at y 0, dots fall at 7, 12 and 17, and 22 is past the limit
    // of 18. Below a height of 13 none is drawn.
    for (;;) {
        if (vertical) {
            x += 4;
            if (x > rect.x + rect.width - 6)
                break;
        } else {
            y += 5;
            if (y > rect.y + rect.height - 6)
                break;
        }
        // The shadow goes first, one pixel right and down, so the dot itself stays on top.
        DrawDot(dc, x + 1, y + 1, m_property.gripperShadow);
        DrawDot(dc, x, y, m_property.gripper);
    }
}

void qorToolBarArt::DrawOverflowButton(wxDC& dc, wxWindow* /*window*/, const wxRect& rect, int state)
{
    const bool lit = state & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED);
    FillGradient(dc, rect, lit ? m_property.customizeButtonHighlight : m_property.customizeButton, wxNORTH);
    const wxColour icon = ToWxColour(m_property.customizeButtonIcon);
    dc.SetPen(wxPen(icon));
    dc.SetBrush(wxBrush(icon));
    const int side = std::min(rect.width, rect.height);
    // The triangle spans 45 percent of the shorter side and points down. A 16 by 24 rect at the
    // origin gives length 7 and the corners (5, 9), (11, 9) and (8, 15); the last pixel is at
    // length minus 1.
    const int length = 9 * side / 20;
    const int x0 = (2 * rect.x + rect.width - 1) / 2 - length / 2 + 1;
    const int y0 = (2 * rect.y + rect.height - 1) / 2 - length / 2 + 1;
    const wxPoint triangle[] = {{x0, y0}, {x0 + length - 1, y0}, {(2 * x0 + length - 1) / 2, y0 + length - 1}};
    dc.DrawPolygon(3, triangle, 0, 0, wxWINDING_RULE);
}

wxSize qorToolBarArt::GetToolSize(wxDC& dc, wxWindow* window, const wxAuiToolBarItem& item)
{
    const wxSize size = wxAuiDefaultToolBarArt::GetToolSize(dc, window, item);
    const int scale = GetDpiScalePercent();
    // Multiplying before dividing keeps the precision of whole numbers: 24 by 22 at 150 percent
    // becomes 36 by 33. Fractions are dropped.
    return wxSize(size.x * scale / 100, size.y * scale / 100);
}

int qorToolBarArt::GetElementSize(int elementId)
{
    return wxAuiDefaultToolBarArt::GetElementSize(elementId) * GetDpiScalePercent() / 100;
}

}  // namespace qorThemes

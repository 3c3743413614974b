/*
 * Paints the sashes, captions, grippers and buttons of docked panes. Each drawing method first
 * checks for the desktop's colours and then leaves the work to the toolkit's default art;
 * otherwise it paints from m_property. DrawCaption and DrawPaneButton use the same gradient, so a
 * button blends into the caption beneath it. Custom button pictures are used under the desktop's
 * colours only, while themed buttons get drawn glyphs.
 */
#include "QORThemes/wx/qordockart.h"

#include <algorithm>
#include <memory>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/artpaint.h"

namespace qorThemes {

namespace {

// The toolkit's button states (normal, hover, pressed) as the picture states.
int PictureState(int buttonState)
{
    // Pressed is tested first, so a button both pressed and hovered gives 2.
    if (buttonState & wxAUI_BUTTON_STATE_PRESSED)
        return 2;
    if (buttonState & wxAUI_BUTTON_STATE_HOVER)
        return 1;
    return 0;
}

// Tells CaptionTextWidth how many button widths to keep free; a pane with a close and a pin button
// gives 2.
int CountPaneButtons(const wxAuiPaneInfo& pane)
{
    int count = 0;
    for (const int flag : {wxAuiPaneInfo::buttonClose, wxAuiPaneInfo::buttonMaximize, wxAuiPaneInfo::buttonMinimize,
                           wxAuiPaneInfo::buttonPin, wxAuiPaneInfo::buttonCustom1, wxAuiPaneInfo::buttonCustom2,
                           wxAuiPaneInfo::buttonCustom3})
        if (pane.HasFlag(flag))
            ++count;
    return count;
}

// A glyph side made odd, so that the glyph has a middle pixel.
int OddSide(int side)
{
    return side % 2 == 0 ? side + 1 : side;
}

void StrokePixelLine(wxGraphicsContext& gc, int x1, int y1, int x2, int y2)
{
    // The half pixel moves the line onto pixel centres; on whole coordinates a one-pixel line
    // would be smeared over two pixel rows by the antialiasing.
    gc.StrokeLine(x1 + 0.5, y1 + 0.5, x2 + 0.5, y2 + 0.5);
}

// The glyph of a caption button on `gc`, over a `side`-pixel square.
void DrawButtonGlyph(wxGraphicsContext& gc, int button, int side, bool maximized, const wxColour& glyph)
{
    const int scale = GetDpiScalePercent();
    // The pin gets a narrower margin than the other glyphs. For a side of 15 at 100 percent the
    // inset is 3 for the pin, leaving 9 pixels, and 4 for the others, leaving 7.
    const int inset = button == wxAUI_BUTTON_PIN ? side / 5 + (scale > 125 ? 1 : 0) : side * 3 / 10;
    const int x = inset;
    const int y = inset;
    const int w = OddSide(side - 2 * inset);
    const int h = OddSide(side - 2 * inset);
    // Whole pixels only: 1 up to 199 percent, 2 from 200, and never 0 below 100.
    const int pen = std::max(1, scale / 100);
    gc.SetBrush(wxBrush(glyph));
    gc.SetPen(wxPen(glyph, pen));
    switch (button) {
    case wxAUI_BUTTON_CLOSE:
        StrokePixelLine(gc, x, y, x + w - 1, y + h - 1);
        StrokePixelLine(gc, x + w - 1, y, x, y + h - 1);
        break;
    case wxAUI_BUTTON_PIN: {
        // With side 15 at 100 percent x and y are 3 and w and h are 9, so right is 10, cx is 7 and
        // base is 9. The base line runs from 4 to 10, the body stands on it from 5 to 9, and the
        // needle goes down from 9 to 11 at 7.
        const int right = x + w - pen - 1;
        const int cx = (2 * x + w - 1) / 2;
        const int base = y + h * 7 / 10;
        StrokePixelLine(gc, x + pen, base, right, base);
        StrokePixelLine(gc, x + pen + 1, y, x + pen + 1, base);
        StrokePixelLine(gc, right - 1, y, right - 1, base);
        StrokePixelLine(gc, x + pen + 1, y, right - 1, y);
        // Fills the right half of the body without an outline, which would widen it; the pen is
        // set again for the needle.
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.DrawRectangle(cx, y, right - 1 - cx, base - y);
        gc.SetPen(wxPen(glyph, pen));
        StrokePixelLine(gc, cx, base, cx, y + h - 1);
        break;
    }
    case wxAUI_BUTTON_CUSTOM1: {
        gc.SetPen(wxPen(glyph, 1));
        const int cx = (2 * x + w - 1) / 2;
        // The triangle points up, and down while the pane is maximized. With side 15 the tip is at
        // row 4 and the foot at row 10, or the reverse.
        const int tip = maximized ? y + h - 1 : y;
        const int foot = maximized ? y : y + h - 1;
        wxGraphicsPath path = gc.CreatePath();
        path.MoveToPoint(cx + 0.5, tip + 0.5);
        path.AddLineToPoint(x + w - 1 + 0.5, foot + 0.5);
        path.AddLineToPoint(x + 0.5, foot + 0.5);
        path.CloseSubpath();
        gc.DrawPath(path, wxWINDING_RULE);
        break;
    }
    // Other buttons get no glyph, though DrawPaneButton still paints their background.
    default:
        break;
    }
}

}  // namespace

qorDockArt::qorDockArt() : ThemableControl(0), m_property(0), m_themeCaptionFont(*wxSMALL_FONT) {}

wxAuiDockArt* qorDockArt::Clone()
{
    auto* clone = new qorDockArt;
    // Copies the toolkit's part alone. The themable base and m_property stay as the clone's own
    // constructor made them, and the font and pictures are copied one by one below.
    static_cast<wxAuiDefaultDockArt&>(*clone) = *this;
    clone->m_themeCaptionFont = m_themeCaptionFont;
    clone->m_customButtons = m_customButtons;
    return clone;
}

int qorDockArt::GetMetric(int id)
{
    const int scale = GetDpiScalePercent();
    switch (id) {
    case wxAUI_DOCKART_SASH_SIZE:
        // Halved before scaling, in whole numbers: a toolkit value of 4 becomes 2, and 3 at 150
        // percent.
        return wxAuiDefaultDockArt::GetMetric(id) / 2 * scale / 100;
    case wxAUI_DOCKART_PANE_BORDER_SIZE:
        // Zero in every theme, so the layout leaves no room for a border.
        return 0;
    default:
        return wxAuiDefaultDockArt::GetMetric(id) * scale / 100;
    }
}

void qorDockArt::SetFont(int id, const wxFont& font)
{
    // The two looks keep separate fonts, so one set under a theme leaves the toolkit's alone. The
    // id counts for the toolkit only; a theme has the one caption font.
    if (IsSystemColorThemeActive())
        wxAuiDefaultDockArt::SetFont(id, font);
    else
        m_themeCaptionFont = font;
}

wxFont qorDockArt::GetFont(int id)
{
    return IsSystemColorThemeActive() ? wxAuiDefaultDockArt::GetFont(id) : m_themeCaptionFont;
}

void qorDockArt::DrawSash(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultDockArt::DrawSash(dc, window, orientation, rect);
        return;
    }
    // The gradient runs across the sash, not along it: sideways for a vertical one.
    FillGradient(dc, rect, m_property.paneDivider, orientation == wxVERTICAL ? wxEAST : wxNORTH);
}

void qorDockArt::DrawBackground(wxDC& dc, wxWindow* window, int orientation, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultDockArt::DrawBackground(dc, window, orientation, rect);
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(GetBrush(m_property.applicationBackground));
    dc.DrawRectangle(rect);
}

// Also sets the caption font on dc, which DrawCaption relies on for its measuring and its label.
// With a width of 200, an X of 6 pixels, buttons of 14 and two of them, 200 - 3 - 28 - 5 = 164
// pixels are left for the text.
int qorDockArt::CaptionTextWidth(wxDC& dc, const wxRect& rect, const wxAuiPaneInfo& pane)
{
    dc.SetFont(m_themeCaptionFont);
    return rect.width - dc.GetTextExtent("X").x / 2 - m_buttonSize * CountPaneButtons(pane) - 5;
}

void qorDockArt::DrawCaption(wxDC& dc, wxWindow* window, const wxString& text, const wxRect& rect,
                             wxAuiPaneInfo& pane)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultDockArt::DrawCaption(dc, window, text, rect, pane);
        return;
    }
    FillGradient(dc, rect, m_property.captionBackground, wxNORTH);
    const int width = CaptionTextWidth(dc, rect, pane);
    const wxRect clip(rect.x + dc.GetTextExtent("X").x / 2, rect.y, width, rect.height);
    const wxString shown = ChopText(dc, text, clip.width);
    dc.SetTextForeground(ToWxColour(m_property.captionText));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    // Keeps the text off the buttons. The region is removed afterwards, or later drawing on the
    // same dc would be cut to it.
    dc.SetClippingRegion(clip);
    dc.DrawLabel(shown, clip, wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
}

void qorDockArt::DrawGripper(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane)
{
    if (IsSystemColorThemeActive()) {
        wxAuiDefaultDockArt::DrawGripper(dc, window, rect, pane);
        return;
    }
    FillGradient(dc, rect, m_property.toolbarBackground, wxNORTH);
    const bool onTop = pane.HasGripperTop();
    // Both coordinates start one step before the first dot, since the loop advances before it
    // draws. A gripper on top, 20 pixels wide from 0, starts at 2 and gets dots at 6, 10 and 14;
    // at 18 the end is too near and the loop stops.
    int x = onTop ? rect.x + 2 : rect.x + (rect.width - 1) / 2 + 1;
    int y = onTop ? rect.y + (rect.height - 1) / 2 + 1 : rect.y + 2;
    for (;;) {
        if (onTop) {
            x += 4;
            if (x + 2 > rect.x + rect.width - 1)
                break;
        } else {
            y += 5;
            if (y + 2 > rect.y + rect.height - 1)
                break;
        }
        // The shadow goes first, so that the lighter dot, one pixel up and left, lies over it.
        DrawDot(dc, x, y, m_property.gripperShadow);
        DrawDot(dc, x - 1, y - 1, m_property.gripper);
    }
}

void qorDockArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect, wxAuiPaneInfo& pane)
{
    // Draws nothing under a theme.
    if (IsSystemColorThemeActive())
        wxAuiDefaultDockArt::DrawBorder(dc, window, rect, pane);
}

// The largest centred square with an odd side, which gives the glyph a middle pixel. A rect of 16
// by 20 at 0, 0 first gives side 16 at 0, 2, then side 15 at 1, 3. An empty rect stays empty, and
// the caller skips it.
wxRect qorDockArt::ButtonSquare(const wxRect& rect)
{
    int side = std::min(rect.width, rect.height);
    int x = rect.x + (rect.width - side) / 2;
    int y = rect.y + (rect.height - side) / 2;
    if (side > 0 && side % 2 == 0) {
        --side;
        ++x;
        ++y;
    }
    return wxRect(x, y, side, side);
}

void qorDockArt::DrawPaneButton(wxDC& dc, wxWindow* window, int button, int buttonState, const wxRect& rect,
                                wxAuiPaneInfo& pane)
{
    if (IsSystemColorThemeActive()) {
        // A picture set for the button wins; without one the toolkit draws its own.
        if (!DrawCustomButtonImage(dc, button, buttonState, rect, pane))
            wxAuiDefaultDockArt::DrawPaneButton(dc, window, button, buttonState, rect, pane);
        return;
    }
    // The maximize button has no place in the program's captions: the
    // caption shows through.
    if (button == wxAUI_BUTTON_MAXIMIZE_RESTORE)
        return;
    const wxRect square = ButtonSquare(rect);
    if (square.width <= 0)
        return;
    // The button is composed off-screen over the caption it stands on: the
    // caption's gradient runs over the button's whole height.
    wxBitmap caption(rect.GetSize());
    {
        // The inner scope releases the bitmap from the memory DC before it is read below.
        wxMemoryDC memory(caption);
        FillGradient(memory, wxRect(rect.GetSize()), m_property.captionBackground, wxNORTH);
    }
    // Cut at the square's place within the rect, not within the window, because the bitmap starts
    // at the rect's corner. The gradient behind the button therefore matches the caption around
    // it.
    wxImage image = caption.GetSubBitmap(wxRect(square.GetPosition() - rect.GetPosition(), square.GetSize()))
                        .ConvertToImage();
    {
        // The context draws into the image and must be gone before the image is turned into a
        // bitmap, since the drawing may reach the image only when the context is destroyed.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // A button at rest keeps the bare caption behind its glyph. With both bits set the hover
        // colour is taken.
        if (buttonState & (wxAUI_BUTTON_STATE_HOVER | wxAUI_BUTTON_STATE_PRESSED)) {
            gc->SetPen(*wxTRANSPARENT_PEN);
            gc->SetBrush(wxBrush(ToWxColour(buttonState & wxAUI_BUTTON_STATE_HOVER
                                                ? m_property.captionButtonHighlight
                                                : m_property.captionButtonMousedown)));
            gc->DrawRectangle(0, 0, square.width, square.height);
        }
        DrawButtonGlyph(*gc, button, square.width, pane.IsMaximized(), ToWxColour(m_property.captionButton));
    }
    dc.DrawBitmap(wxBitmap(image), square.GetPosition(), false);
}

// The state is a picture number as PictureState gives it, 0 to 2, not the toolkit's state bits. A
// second picture for the same pair replaces the first.
void qorDockArt::SetCustomButtonImage(int buttonId, int state, const wxBitmap& image)
{
    m_customButtons[{buttonId, state}] = image;
}

wxBitmap qorDockArt::GetCustomButtonImage(int buttonId, int state) const
{
    const auto found = m_customButtons.find({buttonId, state});
    // A pair never set gives the null bitmap, which DrawCustomButtonImage takes as "no picture".
    return found == m_customButtons.end() ? wxNullBitmap : found->second;
}

bool qorDockArt::DrawCustomButtonImage(wxDC& dc, int button, int buttonState, const wxRect& rect,
                                       const wxAuiPaneInfo& pane)
{
    // Looked up for the exact state: a button with just a normal picture falls back to the
    // toolkit's drawing while hovered or pressed.
    const wxBitmap picture = GetCustomButtonImage(button, PictureState(buttonState));
    if (!picture.IsOk())
        return false;
    const wxColour background = GetColour(pane.state & wxAuiPaneInfo::optionActive
                                              ? wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR
                                              : wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR);
    // The picture may have transparent parts, so the caption colour is laid down first to cover
    // the button's previous look.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
    // Centred in the rect: a picture 16 wide in a rect of 20 starts 2 pixels in.
    dc.DrawBitmap(picture, rect.x + (rect.width - picture.GetWidth()) / 2,
                  rect.y + (rect.height - picture.GetHeight()) / 2, true);
    return true;
}

}  // namespace qorThemes

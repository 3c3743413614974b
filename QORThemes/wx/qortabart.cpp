/*
 * Draws and measures notebook tabs, their buttons and the window-list menu in the theme's colours,
 * and hands over to wxAuiGenericTabArt under the desktop's colours. Flags and fonts are therefore
 * stored here and also passed to the base, so that either side is ready after a theme switch.
 * SetSizingInfo prepares the widths and heights that GetTabSize and DrawButton use later. DrawTab
 * takes its size from GetTabSize, so measured and drawn tabs agree.
 */
#include "QORThemes/wx/qortabart.h"

#include <algorithm>
#include <memory>

#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/artpaint.h"

namespace qorThemes {

namespace {

// Menu ids are this number plus the page index, so id 1002 stands for page 2. Lower ids count as
// no choice.
constexpr int kFirstWindowListId = 1000;

// n pixels at 96 DPI on this screen.
int Scaled(int pixels)
{
    // Whole-number division drops the fraction: 16 pixels at 125 percent become 20, and 7 at 150
    // percent become 10.
    return pixels * GetDpiScalePercent() / 100;
}

void FillTriangle(wxDC& dc, const wxPoint (&points)[3], const wxPoint& offset)
{
    dc.DrawPolygon(3, points, offset.x, offset.y, wxWINDING_RULE);
}

}  // namespace

// Stands in front of a window's handlers while a popup menu is open. A menu command is stored and
// ends here, so the window's own handlers do not see it; other events go on down the chain.
bool wxAuiCommandCapture::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU) {
        m_lastId = event.GetId();
        return true;
    }
    return GetNextHandler() != nullptr && GetNextHandler()->ProcessEvent(event);
}

// The measuring font is copied from the selected font, so the class must declare the selected font
// before it.
qorTabArt::qorTabArt(int themeStyle)
    : ThemableControl(themeStyle), m_property(themeStyle), m_themeNormalFont(*wxNORMAL_FONT),
      m_themeSelectedFont(*wxNORMAL_FONT), m_themeMeasuringFont(m_themeSelectedFont)
{
}

wxAuiTabArt* qorTabArt::Clone()
{
    auto* clone = new qorTabArt(GetThemeStyle());
    // The cast limits this assignment to the generic art's part. The fields of this class are
    // copied one by one below, so a new one must be added there; the colours come from the theme
    // style given to the constructor.
    static_cast<wxAuiGenericTabArt&>(*clone) = *this;
    clone->m_fixedTabWidth = m_fixedTabWidth;
    clone->m_tabCtrlHeight = m_tabCtrlHeight;
    clone->m_buttonRowHeight = m_buttonRowHeight;
    clone->m_themeFlags = m_themeFlags;
    clone->m_themeNormalFont = m_themeNormalFont;
    clone->m_themeSelectedFont = m_themeSelectedFont;
    clone->m_themeMeasuringFont = m_themeMeasuringFont;
    return clone;
}

// The generic art gets the flags as well: under the desktop's colours it
// draws, and it would otherwise ignore the notebook's style.
void qorTabArt::SetFlags(unsigned int flags)
{
    m_themeFlags = flags;
    wxAuiGenericTabArt::SetFlags(flags);
}

void qorTabArt::SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow* window)
{
    if (IsSystemColorThemeActive()) {
        wxAuiGenericTabArt::SetSizingInfo(tabCtrlSize, tabCount, window);
        return;
    }
    const int room = tabCtrlSize.x - GetIndentSize() - 4;
    m_fixedTabWidth = tabCount > 0 ? room / static_cast<int>(tabCount) : 100;
    // Keeps a fixed tab width between 100 and the larger of 220 and half the room. With 600 pixels
    // of room, 3 tabs get 200 each, 10 tabs get 100 instead of 60, and a single tab gets 300
    // instead of 600.
    m_fixedTabWidth = m_fixedTabWidth < 100 ? 100 : std::min(m_fixedTabWidth, std::max(220, room / 2));
    m_tabCtrlHeight = tabCtrlSize.y;
    // The toolkit gives no button row height: the row is the tab control.
    m_buttonRowHeight = tabCtrlSize.y;
}

void qorTabArt::SetNormalFont(const wxFont& font)
{
    m_themeNormalFont = font;
    wxAuiGenericTabArt::SetNormalFont(font);
}

void qorTabArt::SetSelectedFont(const wxFont& font)
{
    m_themeSelectedFont = font;
    // Themed tabs show the selected page in normal weight, while the generic art below still gets
    // the font as given.
    m_themeSelectedFont.SetWeight(wxFONTWEIGHT_NORMAL);
    wxAuiGenericTabArt::SetSelectedFont(font);
}

void qorTabArt::SetMeasuringFont(const wxFont& font)
{
    m_themeMeasuringFont = font;
    wxAuiGenericTabArt::SetMeasuringFont(font);
}

void qorTabArt::SetColour(const wxColour& colour)
{
    // A themed tab takes its colours from m_property, so a colour passed in meanwhile is dropped
    // and not kept for a later switch to the desktop's colours.
    if (IsSystemColorThemeActive())
        wxAuiGenericTabArt::SetColour(colour);
}

void qorTabArt::SetActiveColour(const wxColour& colour)
{
    if (IsSystemColorThemeActive())
        wxAuiGenericTabArt::SetActiveColour(colour);
}

void qorTabArt::DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiGenericTabArt::DrawBorder(dc, window, rect);
        return;
    }
    dc.SetPen(wxPen(ToWxColour(m_property.borderAccent)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void qorTabArt::DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiGenericTabArt::DrawBackground(dc, window, rect);
        return;
    }
    FillGradient(dc, rect, m_property.tabAreaBackground, wxNORTH);
}

wxSize qorTabArt::MeasureTabText(wxDC& dc, const wxString& caption, const wxFont* font) const
{
    dc.SetFont(font != nullptr ? *font : m_themeMeasuringFont);
    wxString measured = caption.empty() ? wxString("XYj") : caption;
    // Room for a trailing "*" is always counted, so "notes" and "notes*" measure the same and the
    // tab keeps its width when the mark comes or goes. The height comes from a fixed string and
    // does not depend on the caption. The chosen font stays selected in the DC.
    if (!caption.empty() && !caption.EndsWith("*"))
        measured += "*";
    return wxSize(dc.GetTextExtent(measured).x, dc.GetTextExtent("ABCDEFXj").y);
}

qorTabArt::ButtonMetrics qorTabArt::Metrics(wxDC& dc) const
{
    // Button sizes follow the normal font, which stays selected in the DC afterwards.
    dc.SetFont(m_themeNormalFont);
    const wxSize x = dc.GetTextExtent("X");
    return {std::max(x.x, x.y), 2 * dc.GetTextExtent("A").x, dc.GetTextExtent("W").x};
}

wxSize qorTabArt::GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption, const wxBitmapBundle& bitmap,
                             bool active, int closeButtonState, int* xExtent)
{
    if (IsSystemColorThemeActive())
        return wxAuiGenericTabArt::GetTabSize(dc, window, caption, bitmap, active, closeButtonState, xExtent);
    const int close = Metrics(dc).close;
    wxSize size = MeasureTabText(dc, caption, nullptr);
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        size.x += close + 3;
    // A fixed width replaces the sum of text and close button; it is the one last worked out by
    // SetSizingInfo.
    if (m_themeFlags & wxAUI_NB_TAB_FIXED_WIDTH)
        size.x = m_fixedTabWidth;
    else
        size.x += Scaled(16);
    if (xExtent != nullptr)
        *xExtent = size.x;
    // At 100 percent, text 60 wide and 14 high with a close button of 14 gives 60 + 14 + 3 + 16 =
    // 93 by 14 + 8 = 22.
    return wxSize(size.x, size.y + Scaled(8));
}

void qorTabArt::DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& inRect,
                        int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    if (IsSystemColorThemeActive()) {
        wxAuiGenericTabArt::DrawTab(dc, window, page, inRect, closeButtonState, outTabRect, outButtonRect, xExtent);
        return;
    }
    const wxSize size = GetTabSize(dc, window, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const wxRect tab(inRect.x, inRect.y, size.x, size.y);
    if (outTabRect != nullptr)
        *outTabRect = tab;
    // The drawing is cut one pixel short of the given width, while outTabRect above reports the
    // full tab.
    dc.SetClippingRegion(inRect.x, inRect.y, std::min(size.x, inRect.width - 1), size.y);

    FillGradient(dc, tab, page.active ? m_property.backgroundActive : m_property.background, wxNORTH);
    if (!page.active) {
        dc.SetPen(wxPen(ToWxColour(m_property.borderAccent)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(tab);
    }
    const ButtonMetrics metrics = Metrics(dc);
    // Measured in the normal font that Metrics has just selected, so the two lines belong in this
    // order. Halving and doubling makes the padding even: an "X" 9 wide gives 8.
    const int pad = 2 * (dc.GetTextExtent("X").x / 2);
    int textRight = tab.x + tab.width - pad - 1;
    // A disabled close button is not drawn and leaves outButtonRect untouched, although GetTabSize
    // still counts its width.
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN && closeButtonState != wxAUI_BUTTON_STATE_DISABLED) {
        const int cy = (2 * tab.y + tab.height - 1) / 2 + 1;
        // For a tab at 0, 100 wide, with a button of 16, this gives 100 - 4 - 16 - 1 = 79.
        const int x = tab.x + tab.width - metrics.close / 4 - metrics.close - 1;
        const wxRect button = DrawCloseButton(dc, x, cy, metrics.close, closeButtonState == wxAUI_BUTTON_STATE_PRESSED,
                                              closeButtonState == wxAUI_BUTTON_STATE_HOVER);
        if (outButtonRect != nullptr)
            *outButtonRect = button;
        textRight = button.x;
    }

    const wxFont& font = page.active ? m_themeSelectedFont : m_themeNormalFont;
    // Called for the text height and also to select the font that ChopText and DrawText need.
    const wxSize text = MeasureTabText(dc, page.caption, &font);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(page.active ? m_property.textActive : m_property.text));
    // The caption may run from the left padding to the close button, or to the right padding when
    // there is none: with a padding of 8 and the button at 79 it has 71 pixels.
    const wxString shown = ChopText(dc, page.caption, textRight - tab.x - pad);
    dc.DrawText(shown, tab.x + pad, (2 * tab.y + tab.height - 1) / 2 - text.y / 2 + 1);
    dc.DestroyClippingRegion();
}

wxRect qorTabArt::DrawCloseButton(wxDC& dc, int x, int cy, int c, bool pressed, bool hover)
{
    const int f = c / 2;
    const int cx = x + f;
    if (pressed || hover) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(GetBrush(pressed ? m_property.buttonBackgroundMousedown : m_property.buttonBackgroundHighlight));
        dc.DrawEllipse(cx - f, cy - f, 2 * f, 2 * f);
    }
    dc.SetPen(wxPen(ToWxColour(m_property.button), 1));
    const int q = c / 4;
    dc.DrawLine(cx - q, cy - q, cx + q, cy + q);
    dc.DrawLine(cx - f / 2, cy + q, cx + q, cy - f / 2);
    // The whole square is returned as the button's area, not just the smaller cross inside it.
    return wxRect(x, cy - f, c, c);
}

void qorTabArt::FillRowButtonBackground(wxDC& dc, const wxRect& rect, bool pressed, bool hover, bool disabled)
{
    if (!disabled && (hover || pressed)) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        // When both states are set, the hover colour wins here.
        dc.SetBrush(GetBrush(hover ? m_property.controlButtonsBackgroundHighlight
                                   : m_property.controlButtonsBackgroundMousedown));
        dc.DrawRectangle(rect);
    }
    // The pen and brush set from here on are left for the triangle the caller draws next: filled
    // when enabled, an outline when disabled.
    dc.SetPen(wxPen(ToWxColour(m_property.controlButtons), 1));
    if (disabled)
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
    else
        dc.SetBrush(GetBrush(m_property.controlButtons));
}

wxRect qorTabArt::DrawArrowButton(bool left, wxDC& dc, int x, int cy, int c, bool pressed, bool hover, bool disabled)
{
    // The background is narrower than the button: for c = 24 it starts 4 pixels in and is 16 wide.
    FillRowButtonBackground(dc, wxRect(x + c / 6, cy - c / 2, c - c / 3, c), pressed, hover, disabled);
    const int g = c / 4;
    // For c = 24 each arrow is 6 deep and 12 high, centred on cy.
    const wxPoint leftArrow[3] = {{g, g}, {0, 0}, {g, -g}};
    const wxPoint rightArrow[3] = {{0, g}, {g, 0}, {0, -g}};
    FillTriangle(dc, left ? leftArrow : rightArrow, wxPoint(x + c / 3, cy));
    return wxRect(x, cy - c / 2, c, c);
}

wxRect qorTabArt::DrawWindowListButton(wxDC& dc, int x, int cy, int a, bool pressed, bool hover, bool disabled)
{
    FillRowButtonBackground(dc, wxRect(x + a / 6, cy - a / 2, a - a / 3, a * 7 / 8), pressed, hover, disabled);
    // For a = 24 the triangle points down from a top edge 12 wide to a tip 6 below it.
    const wxPoint down[3] = {{0, 0}, {a / 2, 0}, {a / 4, a / 4}};
    FillTriangle(dc, down, wxPoint(x + a / 4, cy - a / 6));
    return wxRect(x, cy - a / 2, a, a);
}

void qorTabArt::DrawButton(wxDC& dc, wxWindow* window, const wxRect& inRect, int bitmapId, int buttonState,
                           int orientation, wxRect* outRect)
{
    if (IsSystemColorThemeActive()) {
        wxAuiGenericTabArt::DrawButton(dc, window, inRect, bitmapId, buttonState, orientation, outRect);
        return;
    }
    const ButtonMetrics metrics = Metrics(dc);
    // A negative row height means none is known, and the height of the given rectangle is used.
    const int rowHeight = m_buttonRowHeight >= 0 ? m_buttonRowHeight : inRect.height;
    const int cy = inRect.y + rowHeight / 2 - 1;
    const bool pressed = buttonState & wxAUI_BUTTON_STATE_PRESSED;
    const bool hover = buttonState & wxAUI_BUTTON_STATE_HOVER;
    const bool disabled = buttonState & wxAUI_BUTTON_STATE_DISABLED;
    // Buttons on the right end one pixel before the edge: size 16 in a rectangle from 0 to 100
    // starts at 83.
    const auto left = [&](int size) { return orientation == wxLEFT ? inRect.x : inRect.x + inRect.width - size - 1; };
    wxRect drawn;
    switch (bitmapId) {
    case wxAUI_BUTTON_CLOSE:
        // A disabled close button is left out, and outRect keeps its old value; the other buttons
        // are drawn as outlines.
        if (disabled)
            return;
        drawn = DrawCloseButton(dc, left(metrics.close), cy, metrics.close, pressed, hover);
        break;
    case wxAUI_BUTTON_WINDOWLIST:
        drawn = DrawWindowListButton(dc, left(metrics.windowList), cy, metrics.windowList, pressed, hover, disabled);
        break;
    case wxAUI_BUTTON_LEFT:
    case wxAUI_BUTTON_RIGHT:
        drawn = DrawArrowButton(bitmapId == wxAUI_BUTTON_LEFT, dc, left(metrics.arrow), cy, metrics.arrow, pressed,
                                hover, disabled);
        break;
    default:
        return;
    }
    if (outRect != nullptr)
        *outRect = drawn;
}

wxMenu* qorTabArt::MakeWindowListMenu(const wxAuiNotebookPageArray& pages)
{
    // The caller owns the menu; ShowDropDown holds it in a unique_ptr.
    auto* menu = new wxMenu;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const wxAuiNotebookPage& page = pages.Item(i);
        // A blank replaces an empty caption because a menu item with an id of its own needs a
        // label.
        auto* item = new wxMenuItem(menu, kFirstWindowListId + static_cast<int>(i),
                                    page.caption.empty() ? wxString(" ") : page.caption);
        if (page.bitmap.IsOk())
            item->SetBitmap(page.bitmap);
        menu->Append(item);
    }
    return menu;
}

int qorTabArt::ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages, int activeIndex)
{
    if (IsSystemColorThemeActive())
        return wxAuiGenericTabArt::ShowDropDown(window, pages, activeIndex);
    std::unique_ptr<wxMenu> menu(MakeWindowListMenu(pages));
    const wxPoint mouse = window->ScreenToClient(wxGetMousePosition());
    const wxRect client = window->GetClientRect();
    auto* capture = new wxAuiCommandCapture;
    // The order matters: the capture must be in place before the menu opens, PopupMenu returns
    // once the menu has closed, and the id must be read before PopEventHandler(true) deletes the
    // capture.
    window->PushEventHandler(capture);
    window->PopupMenu(menu.get(), mouse.x, client.y + client.height);
    const int command = capture->GetCommandId();
    window->PopEventHandler(true);
    return command >= kFirstWindowListId ? command - kFirstWindowListId : -1;
}

int qorTabArt::GetIndentSize()
{
    return IsSystemColorThemeActive() ? 5 : 0;
}

int qorTabArt::GetBorderWidth(wxWindow* window)
{
    return IsSystemColorThemeActive() ? wxAuiGenericTabArt::GetBorderWidth(window) : 0;
}

int qorTabArt::GetAdditionalBorderSpace(wxWindow* window)
{
    return IsSystemColorThemeActive() ? wxAuiGenericTabArt::GetAdditionalBorderSpace(window) : 0;
}

int qorTabArt::GetBestTabCtrlSize(wxWindow* window, const wxAuiNotebookPageArray& pages,
                                  const wxSize& requiredBitmapSize)
{
    if (IsSystemColorThemeActive())
        return wxAuiGenericTabArt::GetBestTabCtrlSize(window, pages, requiredBitmapSize);
    wxClientDC dc(window);
    dc.SetFont(m_themeMeasuringFont);
    int height = 0;
    // A fixed text is measured, so captions do not affect the height. Without pages the result is
    // 0.
    for (size_t i = 0; i < pages.GetCount(); ++i)
        height = std::max(height, GetTabSize(dc, window, "ABCDEFGHIj", pages.Item(i).bitmap, true,
                                             wxAUI_BUTTON_STATE_HIDDEN, nullptr)
                                      .y);
    return height;
}

}  // namespace qorThemes

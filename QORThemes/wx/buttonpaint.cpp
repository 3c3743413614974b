/*
 * Paints push buttons in three styles, themed, rounded and native, and works out their best sizes.
 * A themed button is built in layers: ReadButtonFlags turns the window's state into flags,
 * DrawButtonFace lays down fill and border, and DrawButtonLabel or DrawButtonBitmap goes on top.
 * The rounded and native painters each do a whole button in one call. The functions keep no state
 * between calls, so a repaint depends on the arguments, the window, the screen scale and the
 * desktop's colours.
 */
#include "QORThemes/wx/buttonpaint.h"

#include <algorithm>

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "QORThemes/dpiscale.h"
#include "QORThemes/wx/mnemonictext.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

int ReadButtonFlags(const wxWindow* window, bool pressed)
{
    if (!window->IsEnabled())
        return BUTTON_DISABLED;
    return (pressed ? BUTTON_PRESSED : 0) | (window->HasFocus() ? BUTTON_FOCUSED : 0);
}

void DrawButtonFace(const Color& background, const ThemePropertyButton& property, wxDC& dc, const wxRect& rect,
                    int flags, int parts)
{
    ThemeGradient gradient = property.background;
    Color border = property.border;
    if (flags & BUTTON_DISABLED) {
        gradient = MakeDisabledGradient(background, property.background);
    } else if (flags & BUTTON_PRESSED) {
        gradient = property.backgroundChecked;
        border = property.borderClicked;
    } else if (flags & BUTTON_FOCUSED) {
        border = FocusRectangleColor(property.border);
    }
    // The caller may ask for fill and border in separate calls, for instance to paint something
    // between them.
    if (parts & BUTTON_FILL)
        dc.GradientFillLinear(rect, ToWxColour(gradient.start), ToWxColour(gradient.finish), wxNORTH);
    if (parts & BUTTON_BORDER)
        DrawRectOutline(dc, rect, border);
}

void DrawButtonLabel(const Color& background, const ThemePropertyButton& property, wxDC& dc,
                     const wxString& label, const wxRect& rect, int flags)
{
    wxString text = label;
    const int amp = text.Find('&');
    if (amp != wxNOT_FOUND)
        text.erase(amp, 1);
    // Once the "&" is erased, amp is the index of the letter that followed it: "Save &As" gives 5,
    // the "A" of "Save As". A trailing "&" leaves amp equal to the length, so nothing is
    // underlined.
    const bool mnemonic = amp != wxNOT_FOUND && static_cast<size_t>(amp) < text.length();
    const wxSize extent = dc.GetTextExtent(text);
    Color colour = property.text;
    // Pressed wins over disabled here, the reverse of DrawButtonFace. ReadButtonFlags never sets
    // both, so this matters just for flags put together elsewhere.
    if (flags & BUTTON_PRESSED)
        colour = property.textChecked;
    else if (flags & BUTTON_DISABLED)
        colour = MakeDisabledColor(background, property.text);
    dc.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    dc.SetTextForeground(ToWxColour(colour));
    // Centres on the middle pixel: x 10 and width 75 give (75 + 20 - 1) / 2 = 47, and a text 30
    // wide starts at 32.
    const int x = (rect.width + 2 * rect.x - 1) / 2 - extent.x / 2;
    const int y = (rect.height + 2 * rect.y - 1) / 2 - extent.y / 2;
    dc.DrawText(text, x, y);
    if (!mnemonic)
        return;
    const wxSize letter = dc.GetTextExtent(text.Mid(amp, 1));
    const int before = dc.GetTextExtent(text.Left(amp)).x;
    // The underline sits at nine tenths of the letter's height, 14 pixels down for a height of 16.
    const int underline = y + letter.y * 90 / 100;
    dc.SetPen(wxPen(ToWxColour(colour), 1, wxPENSTYLE_SOLID));
    // The toolkit's lines keep their end point.
    dc.DrawLine(x + before, underline, x + before + letter.x - 1, underline);
}

void DrawButtonBitmap(wxDC& dc, const wxBitmap& bitmap, const wxRect& rect, const wxPoint& offset, int flags)
{
    if (!bitmap.IsOk())
        return;
    const wxSize size = bitmap.GetLogicalSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // For x 0 and width 100 the middle is 99 / 2 = 49, so a 16 pixel picture starts at 41 before
    // the offset.
    const int x = static_cast<int>((rect.x + rect.GetRight()) / 2 - size.x * 0.5 + offset.x);
    const int y = static_cast<int>((rect.y + rect.GetBottom()) / 2 - size.y * 0.5 + offset.y);
    // The fading happens here, so pass the normal picture; one already faded would be faded twice.
    dc.DrawBitmap((flags & BUTTON_DISABLED) ? MakeDisabledBitmap(bitmap) : bitmap, x, y, true);
}

void DrawRoundedBitmapButton(wxDC& dc, const wxSize& size, const wxBitmap& picture, bool pressed, bool enabled,
                             const wxColour& parentBackground)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    // The face is composed in a bitmap and copied in one go. The inner block ends both drawing
    // contexts, releasing the bitmap before it is drawn from.
    wxBitmap face(size.x, size.y);
    {
        wxMemoryDC memory(face);
        wxGCDC gc(memory);
        gc.SetBackground(wxBrush(parentBackground));
        gc.Clear();
        const wxColour buttonFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        wxColour fill = pressed ? wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT) : buttonFace;
        if (!enabled) {
            // Taken from the red channel alone, so the result is neutral: 240 gives 192. It
            // replaces the pressed colour too.
            const unsigned char grey = buttonFace.Red() * 8 / 10;
            fill = wxColour(grey, grey, grey);
        }
        gc.SetBrush(wxBrush(fill));
        gc.SetPen(*wxLIGHT_GREY_PEN);
        gc.DrawRoundedRectangle(0, 0, size.x, size.y, GetDpiScalePercent() * 4 / 100);
        if (picture.IsOk()) {
            const wxSize logical = picture.GetLogicalSize();
            // The picture is drawn as given, so the caller picks the faded copy. Width 48 with a
            // 32 pixel picture gives 24 - 16 + 1 = 9.
            gc.DrawBitmap(picture, static_cast<int>(size.x / 2 - logical.x * 0.5 + 1.0),
                          static_cast<int>(size.y / 2 - logical.y * 0.5), true);
        }
    }
    dc.DrawBitmap(face, 0, 0, false);
}

void DrawNativeButton(wxWindow* window, wxDC& dc, const wxRect& rect, int flags, const wxString& label,
                      const wxBitmap& bitmap)
{
    const wxColour background = GetParentBackgroundWxColour(window);
    // Painted first so that whatever the native renderer leaves uncovered, such as rounded
    // corners, shows the parent's colour.
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
    int native = 0;
    if (flags & BUTTON_PRESSED)
        native |= wxCONTROL_PRESSED;
    if (flags & BUTTON_DISABLED)
        native |= wxCONTROL_DISABLED;
    if (flags & BUTTON_FOCUSED)
        native |= wxCONTROL_FOCUSED;
    wxRendererNative::Get().DrawPushButton(window, dc, rect, native);
    const bool enabled = !(flags & BUTTON_DISABLED);
    if (bitmap.IsOk()) {
        DrawButtonBitmap(dc, bitmap, rect, wxPoint(), flags);
        return;
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT));
    // The accelerator index counts in the label without its markers, matching the text drawn.
    dc.DrawLabel(wxControl::RemoveMnemonics(label), rect, wxALIGN_CENTER, wxControl::FindAccelIndex(label));
}

wxSize ButtonBestSize(const wxWindow* window, const wxString& label)
{
    // The context serves just to measure text, hence the cast; the window's font must be set first
    // or the width could be wrong.
    wxClientDC dc(const_cast<wxWindow*>(window));
    dc.SetFont(window->GetFont());
    const wxSize text = dc.GetTextExtent(StripMnemonics(label));
    const int scale = GetDpiScalePercent();
    // At 150 % a text 60 wide needs 60 + 36 = 96, so the minimum of 112 applies.
    return wxSize(std::max(text.x + 24 * scale / 100, 75 * scale / 100), text.y + 12 * scale / 100);
}

wxSize ButtonBestSize(const wxWindow* /*window*/, const wxBitmap& bitmap)
{
    // Without a valid picture, 16 by 16 stands in, so the button keeps a usable size.
    const wxSize picture = bitmap.IsOk() ? bitmap.GetLogicalSize() : wxSize(16, 16);
    const int margin = 8 * GetDpiScalePercent() / 100;
    return wxSize(picture.x + margin, picture.y + margin);
}

}  // namespace qorThemes

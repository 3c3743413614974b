/*
 * Paints check boxes and radio buttons from a face read off the window beforehand. Both painters
 * fill the background, draw the mark, place the label by the square the mark drawing returns, and
 * add the focus frame last. The face's optional focus colour doubles as the switch for that frame.
 * The best size is measured separately and has to allow for the same mark, gap and label.
 */
#include "QORThemes/wx/markcontrolpaint.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/mnemonictext.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

namespace {

void FillBackground(wxDC& dc, const MarkControlFace& face)
{
    const wxColour background = ToWxColour(face.background);
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(face.client);
}

// The label beside the mark, centred on it.
void DrawLabel(wxDC& dc, const MarkControlFace& face, const wxRect& mark, const wxColour& colour)
{
    const int space = dc.GetTextExtent(" ").x;
    const int labelHeight = dc.GetTextExtent(StripMnemonics(face.label)).y;
    // The label is centred on the mark's middle row: a mark at y 4 and 13 high has middle row 10,
    // so a label 16 high starts at 2.
    DrawTextWithMnemonic(dc, face.label,
                         wxPoint(mark.x + mark.width + space - 1, (mark.height + 2 * mark.y - 1) / 2 - labelHeight / 2),
                         colour);
}

void DrawFocus(wxDC& dc, const wxColour& colour, const wxRect& rect)
{
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

}  // namespace

MarkControlFace ReadMarkControlFace(const wxWindow* window, bool checked, bool isRadio)
{
    MarkControlFace face;
    face.client = GetClientRectangle(window);
    // Painting happens in client coordinates, so only the size of the rectangle is kept.
    face.client.SetPosition(wxPoint(0, 0));
    face.label = window->GetLabel();
    face.checked = checked;
    face.enabled = window->IsEnabled();
    face.background = GetParentBackgroundColor(window);
    if (window->HasFocus()) {
        // Both the library and its current theme may be null here. The focus colour then stays
        // unset for a check box, while a radio button takes the system highlight.
        Theme* theme = ThemeLibrary::Get() ? ThemeLibrary::Get()->GetCurrentTheme() : nullptr;
        if (theme != nullptr && !IsSystemColorThemeActive())
            face.focus = ToWxColour(theme->windowColors.focusRectangle.color);
        else if (theme != nullptr || isRadio)
            face.focus = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    }
    return face;
}

void PaintCheckBox(wxDC& dc, const MarkControlFace& face, const ThemePropertyCheckbox& property)
{
    FillBackground(dc, face);
    const wxRect& client = face.client;
    // The mark's area starts one pixel in, which leaves the first column to the focus frame.
    const wxRect mark = DrawCheckMark(face.background, dc, wxRect(client.x + 1, client.y, client.width, client.height),
                                      property, face.checked ? CHECK_BOX_AND_TICK : CHECK_BOX_ONLY, face.enabled,
                                      false);
    const Color label = IsSystemColorThemeActive() ? Color(0, 0, 0) : property.text;
    DrawLabel(dc, face, mark, ToWxColour(face.enabled ? label : MakeDisabledColor(face.background, label)));
    if (face.focus) {
        // The frame reaches one pixel past the mark on the left and top if the client area does
        // not already. Below it stops at the row under the mark or the client's last row,
        // whichever comes first: with client height 20 and a mark at y 3, 13 high, that is row 16.
        const int left = std::min(client.x, mark.x - 1);
        const int top = std::min(client.y, mark.y - 1);
        const int bottom = std::min(client.y + client.height - 1, mark.y + mark.height);
        DrawFocus(dc, *face.focus, wxRect(left, top, client.x + client.width - left, bottom - top + 1));
    }
}

void PaintRadioButton(wxDC& dc, const MarkControlFace& face, const ThemePropertyRadioButton& property)
{
    FillBackground(dc, face);
    const wxRect mark = DrawRadioMark(dc, face.client, property, face.checked, false);
    // A disabled radio button keeps its colours.
    DrawLabel(dc, face, mark, IsSystemColorThemeActive() ? *wxBLACK : ToWxColour(property.text));
    if (face.focus)
        DrawFocus(dc, *face.focus, face.client);
}

wxSize MarkControlBestSize(const wxWindow* window)
{
    // The DC's constructor wants a non-const window, though it is only measured here.
    wxClientDC dc(const_cast<wxWindow*>(window));
    dc.SetFont(window->GetFont());
    const wxSize label = dc.GetTextExtent(StripMnemonics(window->GetLabel()));
    const wxSize space = dc.GetTextExtent(" ");
    const int mark = 13 * GetDpiScalePercent() / 100;
    // The leading 1 is the check mark's inset, and the second space is room after the label. With
    // a mark of 13, spaces of 4 and a label 40 by 16, the size is 62 by 18.
    return wxSize(1 + mark + space.x + label.x + space.x, std::max(label.y, mark) + 2);
}

}  // namespace qorThemes

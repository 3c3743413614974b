/*
 * Turns theme values into what the toolkit draws with, and finds the colours that controls blend
 * against. The functions keep no state: the background lookup reads the window tree, and the focus
 * colour is asked of the theme library at each call, so a theme switch shows at the next paint.
 */
#include "QORThemes/wx/themedrawing.h"

#include <wx/dc.h>
#include <wx/window.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/qoroutlinecontainers.h"
#include "QORThemes/wx/qorstaticbox.h"

namespace qorThemes {

wxRect GetClientRectangle(const wxWindow* window)
{
    const wxPoint origin = window->GetClientAreaOrigin();
    const wxSize size = window->GetClientSize();
    return wxRect(origin.x, origin.y, size.x, size.y);
}

wxColour GetParentBackgroundWxColour(const wxWindow* window)
{
    if (window == nullptr)
        return *wxBLACK;
    const wxWindow* parent = window->GetParent();
    // Climbs past nested wrappers too: for a control in an outline container in a static box on a
    // panel, the panel's colour is returned.
    while (parent != nullptr &&
           (dynamic_cast<const qorComboBoxOutlineContainer*>(parent) != nullptr ||
            dynamic_cast<const qorTextCtrlOutlineContainer*>(parent) != nullptr ||
            dynamic_cast<const qorStaticBox*>(parent) != nullptr))
        parent = parent->GetParent();
    return parent != nullptr ? parent->GetBackgroundColour() : *wxBLACK;
}

Color GetParentBackgroundColor(const wxWindow* window)
{
    return ColorFromWxColour(GetParentBackgroundWxColour(window));
}

Color MakeDisabledColor(const Color& background, const Color& color)
{
    // The weight is the background's share: a black channel (0) on white (255) ends near 192, a
    // pale grey.
    return color.Blend(background, 192);
}

ThemeGradient MakeDisabledGradient(const Color& background, const ThemeGradient& gradient)
{
    return gradient.Blend(background, 192);
}

Color ColorFromWxColour(const wxColour& colour)
{
    return Color(colour.Red(), colour.Green(), colour.Blue());
}

wxColour ToWxColour(const Color& color)
{
    return wxColour(color.red, color.green, color.blue, wxALPHA_OPAQUE);
}

void DrawRectOutline(wxDC& dc, const wxRect& rect, const Color& color)
{
    // Square corners: a round join would leave the corner pixels blended.
    wxPen pen(ToWxColour(color), 1, wxPENSTYLE_SOLID);
    // The mitred joins and projecting caps go together: joins square the three inner corners, caps
    // the one where the line starts and ends.
    pen.SetJoin(wxJOIN_MITER);
    pen.SetCap(wxCAP_PROJECTING);
    dc.SetPen(pen);
    // The last pixel inside, not the edge beyond it: x 10 with width 5 gives 14.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    const wxPoint points[] = {{rect.x, rect.y}, {right, rect.y}, {right, bottom}, {rect.x, bottom}, {rect.x, rect.y}};
    dc.DrawLines(5, points);
}

wxFont MakeFont(const ThemeFont& font)
{
    if (font.IsDefault())
        return *wxNORMAL_FONT;
    return wxFont(font.size, wxFONTFAMILY_DEFAULT, font.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                  font.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL, font.underline,
                  wxString::FromUTF8(font.face.data(), font.face.size()));
}

wxBitmap MakeDisabledBitmap(const wxBitmap& bitmap, unsigned char brightness)
{
    // An invalid bitmap has no pixels to convert, so it must not reach ConvertToDisabled.
    if (!bitmap.IsOk())
        return wxNullBitmap;
    return bitmap.ConvertToDisabled(brightness);
}

Color FocusRectangleColor(const Color& fallback)
{
    // Both the library and its current theme may be absent, so each is tested before use.
    Theme* theme = ThemeLibrary::Get() != nullptr ? ThemeLibrary::Get()->GetCurrentTheme() : nullptr;
    return theme != nullptr ? theme->windowColors.focusRectangle.color : fallback;
}

}  // namespace qorThemes

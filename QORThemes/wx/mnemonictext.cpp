/*
 * Treats "&" in a label as a marker: it is dropped from the drawn text, and its position in the
 * original text tells which letter to underline or return.
 */
#include "QORThemes/wx/mnemonictext.h"

#include <wx/dc.h>

namespace qorThemes {

wxString StripMnemonics(const wxString& text)
{
    wxString stripped = text;
    stripped.Replace("&", "");
    return stripped;
}

void DrawTextWithMnemonic(wxDC& dc, const wxString& text, const wxPoint& point, const wxColour& colour)
{
    dc.SetTextForeground(colour);
    dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
    const wxString shown = StripMnemonics(text);
    dc.DrawText(shown, point);
    // An "&" at the very end has no letter after it, so nothing is underlined.
    const int amp = text.Find('&');
    if (amp == wxNOT_FOUND || static_cast<size_t>(amp) + 1 >= text.length())
        return;
    // The height of the whole line: an empty part before the "&" measures
    // no height at all.
    const int before = dc.GetTextExtent(text.Left(amp)).x;
    const int letter = dc.GetTextExtent(text.Mid(amp + 1, 1)).x;
    const int y = point.y + dc.GetTextExtent(shown).y * 90 / 100;
    // The offset is measured on the text before the first "&", which matches the drawn text up to
    // there. For "E&xit" it is the width of "E".
    dc.DrawLine(point.x + before, y, point.x + before + letter + 1, y);
}

wxChar MnemonicLetter(const wxString& text)
{
    const int amp = text.Find('&');
    if (amp == wxNOT_FOUND || static_cast<size_t>(amp) + 1 >= text.length())
        return 0;
    return static_cast<wxChar>(wxTolower(text[amp + 1]));
}

}  // namespace qorThemes

#pragma once

// Labels with a mnemonic: "&" marks the letter after it.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

namespace qorThemes {

// The text with every "&" removed.
wxString StripMnemonics(const wxString& text);

// Draws the text without its "&"s at `point` and underlines the letter
// after the first "&" at 90 % of the text height.
void DrawTextWithMnemonic(wxDC& dc, const wxString& text, const wxPoint& point, const wxColour& colour);

// The lower-case letter after the first "&"; 0 when there is none.
wxChar MnemonicLetter(const wxString& text);

}  // namespace qorThemes

#pragma once

// Small drawing steps the themed art providers share: theme colours as
// toolkit colours, theme gradients over a rectangle, and text shortened
// to a width.

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "QORThemes/color.h"
#include "QORThemes/themegradient.h"

class wxDC;

namespace qorThemes {

inline wxColour ToWxColour(const Color& color)
{
    return wxColour(color.GetRed(), color.GetGreen(), color.GetBlue());
}

// Fills `rect` from the gradient's start to its finish; wxNORTH puts the
// start at the bottom edge, wxEAST at the left edge.
void FillGradient(wxDC& dc, const wxRect& rect, const ThemeGradient& gradient, wxDirection direction);

// One pixel in `colour`, drawn as a filled 1 × 1 rectangle so that every
// context sets exactly that pixel.
void DrawDot(wxDC& dc, int x, int y, const Color& colour);

// `text` when it fits in `maxWidth` pixels with the context's font;
// otherwise its longest beginning followed by "..." that fits (just "..."
// when none does).
wxString ChopTextToWidth(wxDC& dc, const wxString& text, int maxWidth);

}  // namespace qorThemes

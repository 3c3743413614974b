#pragma once

// Small drawing steps the themed art providers share: theme gradients over
// a rectangle and single pixels.

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "QORThemes/color.h"
#include "QORThemes/themegradient.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/themedrawing.h"

class wxDC;

namespace qorThemes {

// Fills `rect` from the gradient's start to its finish; wxNORTH puts the
// start at the bottom edge, wxEAST at the left edge.
void FillGradient(wxDC& dc, const wxRect& rect, const ThemeGradient& gradient, wxDirection direction);

// One pixel in `colour`, drawn as a filled 1 × 1 rectangle so that every
// context sets exactly that pixel.
void DrawDot(wxDC& dc, int x, int y, const Color& colour);


}  // namespace qorThemes

#pragma once

// How well a text reads on its background, as the web's accessibility
// guidelines measure it: the ratio of the two colours' relative luminances,
// from 1 (the same) to 21 (black on white); 4.5 is the least for body text.

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace olvex::test {

double ContrastRatio(const wxColour& first, const wxColour& second);

// The pair actually drawn in `area` of a picture: the colour most of its
// pixels have (the background) and the pixel that stands out most from it
// (the ink of the text). The ratio is 1 when nothing is drawn on the
// background.
struct DrawnPair {
    wxColour background;
    wxColour ink;
    double Ratio() const { return ContrastRatio(background, ink); }
};
DrawnPair DrawnPairIn(const wxImage& picture, const wxRect& area);

}  // namespace olvex::test

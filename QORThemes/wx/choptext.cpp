#include "QORThemes/wx/choptext.h"

#include <wx/dc.h>

namespace qorThemes {

wxString ChopText(wxDC& dc, const wxString& text, int maxWidth)
{
    if (dc.GetTextExtent(text).x <= maxWidth)
        return text;
    // The prefix widths grow with their length: search for the longest
    // prefix that fits.
    size_t low = 0;
    size_t high = text.length();
    while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (dc.GetTextExtent(text.Left(middle) + "...").x <= maxWidth)
            low = middle;
        else
            high = middle - 1;
    }
    return text.Left(low) + "...";
}

}  // namespace qorThemes

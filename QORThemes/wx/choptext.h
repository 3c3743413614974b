#pragma once

// Shortens a caption, tab title, header or choice text to a pixel width:
// the text itself when it fits, otherwise its longest prefix that fits with
// "..." appended (only "..." when no prefix does).

#include <wx/string.h>

class wxDC;

namespace qorThemes {

wxString ChopText(wxDC& dc, const wxString& text, int maxWidth);

}  // namespace qorThemes

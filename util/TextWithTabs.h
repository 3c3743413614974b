#pragma once

// One line of text drawn or measured with its tabs expanded, or laid out as
// comma-separated fields in columns. A tab always advances by the width of
// four blanks wherever it stands: result lines and printouts show no tab stops.

#include <wx/dynarray.h>
#include <wx/string.h>

#include "util/ovUtil.h"

// Where the text functions draw: a device context in its current font and
// colours, or a recording double in tests.
class ovTextPainter : public ovTextMeasurer {
public:
    virtual void DrawText(const wxString& text, int x, int y) = 0;
};

// Draws `text` with its top-left corner at (x, y); returns the x just after
// the last character drawn.
int DrawTextWithTabs(ovTextPainter& painter, const wxString& text, int x, int y);
// Stores in `width` the width that DrawTextWithTabs would cover.
void GetTextWidthWithTabs(const ovTextMeasurer& measurer, const wxString& text, int* width);
// Draws the fields of a comma-separated line in the shown columns (a hidden
// column takes no field) from x; returns the x after the last shown column.
// A line without "," is drawn whole and x comes back unchanged. Shown columns
// beyond the last field stay empty.
int DrawColumnTexts(ovTextPainter& painter, const wxString& line, int x, int y, wxArrayInt widths,
                    wxArrayShort shown);

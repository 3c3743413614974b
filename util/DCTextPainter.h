#pragma once

// The text functions on a device context: widths in its current font,
// drawing in its current font and colours.

#include <wx/dc.h>

#include "util/TextWithTabs.h"

class ovDCTextPainter : public ovTextPainter {
public:
    explicit ovDCTextPainter(wxDC& dc) : m_dc(dc) {}
    int GetTextWidth(const wxString& text) const override;
    int GetTabAdvance() const override;
    void DrawText(const wxString& text, int x, int y) override;

private:
    wxDC& m_dc;
};

int DrawTextWithTabs(wxDC& dc, const wxString& text, int x, int y);
void GetTextWidthWithTabs(wxDC& dc, const wxString& text, int* width);
int DrawColumnTexts(wxDC& dc, const wxString& line, int x, int y, wxArrayInt widths, wxArrayShort shown);

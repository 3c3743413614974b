#include "util/DCTextPainter.h"

#include <utility>
#include <vector>

namespace {

// Every painted cell asks for the tab advance: it is measured once for each
// font the cells use (the main thread draws, so no lock is needed).
int CachedTabAdvance(wxDC& dc)
{
    static std::vector<std::pair<wxFont, int>> advances;
    const wxFont& font = dc.GetFont();
    for (const auto& [known, advance] : advances)
        if (known == font)
            return advance;
    const int advance = dc.GetTextExtent("    ").GetWidth();
    constexpr size_t kFontsKept = 16;
    if (advances.size() == kFontsKept)
        advances.erase(advances.begin());
    advances.emplace_back(font, advance);
    return advance;
}

}  // namespace

int ovDCTextPainter::GetTextWidth(const wxString& text) const
{
    return m_dc.GetTextExtent(text).GetWidth();
}

int ovDCTextPainter::GetTabAdvance() const
{
    return CachedTabAdvance(m_dc);
}

void ovDCTextPainter::DrawText(const wxString& text, int x, int y)
{
    m_dc.DrawText(text, x, y);
}

int DrawTextWithTabs(wxDC& dc, const wxString& text, int x, int y)
{
    ovDCTextPainter painter(dc);
    return DrawTextWithTabs(painter, text, x, y);
}

void GetTextWidthWithTabs(wxDC& dc, const wxString& text, int* width)
{
    GetTextWidthWithTabs(ovDCTextPainter(dc), text, width);
}

int DrawColumnTexts(wxDC& dc, const wxString& line, int x, int y, wxArrayInt widths, wxArrayShort shown)
{
    ovDCTextPainter painter(dc);
    return DrawColumnTexts(painter, line, x, y, std::move(widths), std::move(shown));
}

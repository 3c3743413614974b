#pragma once

// The parts of the program's own scroll bars and how a themed window paints
// them: the bar asks its window, part by part, through a custom-draw record.

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

namespace qorThemes {

class ThemePropertyScrollBar;

// The custom-draw request of a scroll bar.
constexpr int NM_COOLSB_CUSTOMDRAW = -4095;
constexpr int CDDS_PREPAINT = 1;
constexpr int CDDS_ITEMPREPAINT = 0x10001;
constexpr long CDRF_SKIPDEFAULT = 4;

// Parts (the arrows point up or left for 0, down or right for 1).
enum ScrollBarPart {
    SB_PART_LINE_UP = 0,
    SB_PART_LINE_DOWN = 1,
    SB_PART_PAGE_UP = 2,
    SB_PART_PAGE_DOWN = 3,
    SB_PART_THUMB = 5,
    SB_PART_CORNER = 32,
};
// Part states.
constexpr int SB_STATE_PRESSED = 1;
constexpr int SB_STATE_DISABLED = 4;
constexpr int SB_STATE_HOT = 64;
// Bars.
constexpr int SB_BAR_HORIZONTAL = 0;
constexpr int SB_BAR_VERTICAL = 1;

struct ScrollBarCustomDraw {
    // The header: the window the bar belongs to, its id, the request.
    wxWindow* window = nullptr;
    int id = 0;
    int code = NM_COOLSB_CUSTOMDRAW;
    int drawStage = CDDS_ITEMPREPAINT;
    wxDC* dc = nullptr;
    wxRect rect;
    int item = SB_PART_THUMB;
    int state = 0;
    int bar = SB_BAR_VERTICAL;
};

// Paints one part in `rect`: the background, then the arrow button, the
// thumb or nothing more (page areas and the corner).
void PaintScrollBarPart(wxDC& dc, const wxRect& rect, int item, int state, bool horizontal,
                        const ThemePropertyScrollBar& property, int scale);

}  // namespace qorThemes

#pragma once

// The arithmetic of the tree-list control, free of windows: sizes by screen
// scale, the layout of line rows, hit runs, icon sizes, vertical scrolling
// in rows, the hit test, tooltips and what a mouse event may do.

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "views/OutputRow.h"

class qorTreeListColumnModel;

namespace qorTreeList {

// A size of N pixels at 100 % on a screen of `scale` per cent.
inline int Scaled(int n, int scale) { return n * scale / 100; }

// The expander button and the indent of the rows.
struct ButtonMetrics {
    int width = 0;
    int height = 0;
    int halfWidth = 0;
    int halfHeight = 0;
    int indent = 0;
};
ButtonMetrics ButtonMetricsFor(int scale);

// The line height for a character height c.
int LineHeightForCharHeight(int charHeight);
// The header height for the renderer's header button height and the
// character height.
int HeaderHeightFor(int buttonHeight, int charHeight);

// Where a line row is drawn: its text, the vertical connector under the
// item's button, the end of the horizontal connector and the start of the
// row line.
struct LineRowLayout {
    int textX = 0;
    int connectorX = 0;
    int connectorEndX = 0;
    int rowLineX = 0;
};
LineRowLayout LineRowLayoutFor(int scale);

// The left margin of an item row's first painted column.
int FirstColumnMargin(int scale, bool hasButtons, bool leftAligned);
// The x offset of a cell's text inside its column.
int CellTextOffset(int flag, int columnWidth, int textWidth, int margin, bool isMainColumn, int scale);

// A line text cut into plain and hit pieces, in order, covering it all.
// Runs are clamped to the text; runs out of order or overlapping are
// skipped.
struct TextPiece {
    int start = 0;
    int end = 0;
    bool hit = false;
};
std::vector<TextPiece> SplitRuns(int textLength, const std::vector<HIGHLIGHTOFFSETDATA>& runs);

// The icons: the wanted size, and the drawn size it is made from.
int IconWantedSize(int scale);
int IconSourceSize(int scale);

// Vertical scrolling counted in rows. A scroll bar holds an int, so lists
// of more rows than it can count are scrolled in steps of several rows; the
// last position always shows the last row.
class RowScroll {
public:
    static constexpr std::int64_t kMaxUnits = std::int64_t(1) << 30;

    RowScroll(std::int64_t rowCount, int pageRows);
    // The first row that shows the last row at the bottom.
    std::int64_t MaxFirstRow() const { return m_maxFirst; }
    std::int64_t Clamp(std::int64_t firstRow) const;
    int Range() const { return static_cast<int>(m_range); }
    int Thumb() const { return static_cast<int>(m_thumb); }
    int PositionOf(std::int64_t firstRow) const;
    std::int64_t RowAt(int position) const;

private:
    std::int64_t m_maxFirst = 0;
    std::int64_t m_rowsPerUnit = 1;
    std::int64_t m_range = 0;
    std::int64_t m_thumb = 0;
};

// The first row that makes `row` visible: unchanged when it already is.
std::int64_t EnsureVisibleFirstRow(std::int64_t row, std::int64_t firstRow, int clientHeight, int lineHeight);

// What the hit test knows of the window. y values are logical: pixels from
// the top of row 0, in 64 bits.
struct HitGeometry {
    int scale = 100;
    int lineHeight = 1;
    ButtonMetrics button;
    int totalWidth = 0;
};

// The name-search rule: the row whose band or expander button holds the
// point, the lowest such row first, -1 for none. Computed from y, in
// constant time.
std::int64_t HitTestNameRule(int x, std::int64_t y, std::int64_t rowCount, const HitGeometry& geometry,
                             bool& onButton);

// The content-search rule: the row from y (a y on a boundary belongs to the
// row above), -1 right of the columns; `column` gets the display position
// under x. `isItemRow` says whether a row may carry a button, and
// `mainColumnX` is where the main column starts.
template <typename IsItemRow>
std::int64_t HitTestContentRule(int x, std::int64_t y, const HitGeometry& geometry, int mainColumnX,
                                IsItemRow isItemRow, bool& onButton)
{
    onButton = false;
    if (x > geometry.totalWidth)
        return -1;
    const std::int64_t lh = geometry.lineHeight;
    // ⌈y / lh⌉ − 1, rounding toward −∞ for negative values too.
    const std::int64_t above = y - 1;
    const std::int64_t row = above >= 0 ? above / lh : -((-above + lh - 1) / lh);
    if (!isItemRow(row))
        return row;
    const ButtonMetrics& b = geometry.button;
    const int left = b.width + mainColumnX + Scaled(2, geometry.scale) - 2 * b.halfWidth;
    const std::int64_t top = row * lh + lh / 2 - b.halfHeight;
    onButton = x >= left && x <= left + b.width - 1 && y >= top && y <= top + b.height - 1;
    return row;
}

// The tooltip of a line row: the text, cut to 253 characters and "..."
// when longer than 256.
wxString LineTooltipText(const wxString& text);
// A tooltip changes when its text differs or when more than 4 seconds
// passed since the last change.
bool TooltipMayChange(const wxString& newText, const wxString& currentText, long now, long lastChange);
// The room a cell's text has before it needs a tooltip.
int CellTooltipMargin(int scale, bool isMainColumn, bool hasButtons, const ButtonMetrics& button);
int LineTooltipRoom(int scale, int totalWidth);

// What one mouse event on a row may do.
struct MousePermissions {
    bool mayClick = true;
    bool mayDoubleClick = true;
    bool maySelect = true;
};
MousePermissions MousePermissionsFor(bool dragging, bool onButton, bool leftDown, bool rightDown);

}  // namespace qorTreeList

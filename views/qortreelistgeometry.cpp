/*
 * Turns screen scale, font sizes and row counts into pixel offsets, scroll positions and hit
 * results, keeping no state apart from what a RowScroll works out in its constructor. Sizes go
 * through Scaled, which drops the fraction of each term separately, so a sum of scaled terms can
 * be smaller than the scaled sum. The button sizes from ButtonMetricsFor enter the line layout and
 * the first column's margin, so changing them moves both. Rows and logical y values stay in 64
 * bits.
 */
#include "views/qortreelistgeometry.h"

#include <algorithm>

#include <wx/defs.h>

namespace qorTreeList {

ButtonMetrics ButtonMetricsFor(int scale)
{
    ButtonMetrics b;
    b.width = b.height = Scaled(9, scale);
    b.halfWidth = b.width / 2;
    b.halfHeight = b.height / 2;
    // The indent has a floor: at 100 % it is max(9 + 5, 16) = 16.
    b.indent = std::max(b.width + Scaled(5, scale), Scaled(16, scale));
    return b;
}

int LineHeightForCharHeight(int charHeight)
{
    // The two spacings meet at 30: a character height of 29 gives 31, and 30 gives 33.
    return charHeight < 30 ? charHeight + 2 : charHeight + charHeight / 10;
}

int HeaderHeightFor(int buttonHeight, int charHeight)
{
    const int height = 2 + static_cast<int>(0.8 * buttonHeight);
    return height < charHeight ? charHeight + charHeight / 10 : height;
}

LineRowLayout LineRowLayoutFor(int scale)
{
    const ButtonMetrics button = ButtonMetricsFor(scale);
    const int a = Scaled(5, scale) + Scaled(4, scale);
    // At 100 % a is 9 and b is 4 + 9 + 9 = 22, so the text starts at 31, the connector runs from 7
    // to 27 and the row line starts at 9.
    const int b = button.halfWidth + button.width + a;
    LineRowLayout layout;
    layout.textX = a + b;
    layout.connectorX = Scaled(5, scale) + Scaled(2, scale);
    layout.connectorEndX = Scaled(5, scale) + b;
    layout.rowLineX = a;
    return layout;
}

int FirstColumnMargin(int scale, bool hasButtons, bool leftAligned)
{
    int margin = Scaled(2, scale);
    if (hasButtons && leftAligned) {
        const ButtonMetrics button = ButtonMetricsFor(scale);
        margin += button.width + Scaled(5, scale) + Scaled(2, scale) - button.halfWidth;
    }
    return margin;
}

int CellTextOffset(int flag, int columnWidth, int textWidth, int margin, bool isMainColumn, int scale)
{
    // Room is the free space left of the text beyond the margin. For a 100-pixel main column,
    // 40-pixel text and margin 2 at 100 %, right alignment gives 52 - 4 = 48, hence offset 50;
    // centring gives 29, hence 31.
    int room;
    if (flag == wxALIGN_RIGHT) {
        room = columnWidth - Scaled(4, scale) - Scaled(2, scale) - Scaled(2, scale) - textWidth;
        if (isMainColumn)
            room -= margin + Scaled(2, scale);
    } else if (flag == wxALIGN_CENTER) {
        room = (columnWidth - Scaled(2, scale) - textWidth) / 2;
    } else {
        return margin;
    }
    // Text too wide for its column falls back to the margin, so its beginning stays visible.
    return room >= 1 ? margin + room : margin;
}

std::vector<TextPiece> SplitRuns(int textLength, const std::vector<HIGHLIGHTOFFSETDATA>& runs)
{
    std::vector<TextPiece> pieces;
    int position = 0;
    for (const HIGHLIGHTOFFSETDATA& run : runs) {
        const int start = std::clamp<int>(run.start, 0, textLength);
        const int end = std::clamp<int>(run.end, 0, textLength);
        // Also drops runs left empty by the clamping. With length 10, runs 2-4, 3-6 and 8-20 give
        // plain 0-2, hit 2-4, plain 4-8 and hit 8-10; 3-6 is skipped because it starts before 4.
        if (start < position || end <= start)
            continue;
        if (start > position)
            pieces.push_back({position, start, false});
        pieces.push_back({start, end, true});
        position = end;
    }
    if (position < textLength)
        pieces.push_back({position, textLength, false});
    return pieces;
}

int IconWantedSize(int scale)
{
    return Scaled(12, scale);
}

int IconSourceSize(int scale)
{
    if (scale <= 100)
        return 12;
    if (scale <= 150)
        return 18;
    if (scale > 200)
        return 30;
    return 24;
}

RowScroll::RowScroll(std::int64_t rowCount, int pageRows)
{
    rowCount = std::max<std::int64_t>(rowCount, 0);
    const std::int64_t page = std::max(pageRows, 1);
    m_maxFirst = std::max<std::int64_t>(rowCount - page, 0);
    // Rounded up so that the range stays within kMaxUnits: 3 × 2^30 rows take 3 rows per unit.
    m_rowsPerUnit = rowCount > kMaxUnits ? (rowCount + kMaxUnits - 1) / kMaxUnits : 1;
    m_range = (rowCount + m_rowsPerUnit - 1) / m_rowsPerUnit;
    // At least 1, even for an empty list or when a page is smaller than one unit.
    m_thumb = std::max<std::int64_t>(std::min(page, rowCount) / m_rowsPerUnit, 1);
}

std::int64_t RowScroll::Clamp(std::int64_t firstRow) const
{
    return std::clamp<std::int64_t>(firstRow, 0, m_maxFirst);
}

int RowScroll::PositionOf(std::int64_t firstRow) const
{
    const std::int64_t first = Clamp(firstRow);
    // The last first row maps straight to the end of the bar, because the division below may round
    // to another position. RowAt makes the matching exception, so the end converts both ways.
    if (first == m_maxFirst)
        return static_cast<int>(std::max<std::int64_t>(m_range - m_thumb, 0));
    return static_cast<int>(first / m_rowsPerUnit);
}

std::int64_t RowScroll::RowAt(int position) const
{
    if (position >= m_range - m_thumb)
        return m_maxFirst;
    return Clamp(std::int64_t(position) * m_rowsPerUnit);
}

std::int64_t EnsureVisibleFirstRow(std::int64_t row, std::int64_t firstRow, int clientHeight, int lineHeight)
{
    const std::int64_t y = row * lineHeight;
    const std::int64_t viewTop = firstRow * lineHeight;
    if (y < viewTop + 3)
        return row;
    // Scrolling down leaves about one spare line below the row. With line height 20, client height
    // 100 and first row 0, row 5 gives (100 + 40 - 100 + 2) / 20 = 2, which shows rows 2 to 6.
    if (viewTop + clientHeight < y + lineHeight)
        return std::max<std::int64_t>((y + 2 * std::int64_t(lineHeight) - clientHeight + 2) / lineHeight, 0);
    return firstRow;
}

std::int64_t HitTestNameRule(int x, std::int64_t y, std::int64_t rowCount, const HitGeometry& geometry,
                             bool& onButton)
{
    onButton = false;
    if (rowCount <= 0 || y < 0)
        return -1;
    const std::int64_t lh = geometry.lineHeight;
    const ButtonMetrics& b = geometry.button;
    const std::int64_t buttonOffset = lh / 2 - b.halfHeight;  // button top inside its row
    const bool inButtonColumn = x >= b.width - b.halfWidth - Scaled(2, geometry.scale) && x <= b.width;
    // Only rows whose band or button zone can hold y need a look; the
    // lowest of them wins, as when the rows are walked from the top.
    const std::int64_t bandRow = y / lh;
    std::int64_t from = bandRow;
    std::int64_t to = bandRow;
    if (inButtonColumn) {
        // Solves top <= y <= top + height for the row number: the lower bound is rounded up, the
        // upper one down. With 20-pixel lines and a 9-pixel button, y = 30 gives row 1 for both,
        // whose button spans 26 to 35.
        const std::int64_t low = y - buttonOffset - b.height;
        from = std::min(from, low >= 0 ? (low + lh - 1) / lh : 0);
        const std::int64_t high = y - buttonOffset;
        to = std::max(to, high >= 0 ? high / lh : -1);
    }
    // A point below the last row can still hit that row's button, but no longer a band.
    to = std::min(to, rowCount - 1);
    for (std::int64_t r = std::max<std::int64_t>(from, 0); r <= to; ++r) {
        const std::int64_t top = r * lh + buttonOffset;
        if (inButtonColumn && y >= top && y <= top + b.height) {
            onButton = true;
            return r;
        }
        if (r == bandRow && x >= 0 && x <= geometry.totalWidth)
            return r;
    }
    return -1;
}

wxString LineTooltipText(const wxString& text)
{
    if (text.length() > 256)
        return text.Left(253) + "...";
    return text;
}

bool TooltipMayChange(const wxString& newText, const wxString& currentText, long now, long lastChange)
{
    return newText != currentText || now - lastChange > 4;
}

int CellTooltipMargin(int scale, bool isMainColumn, bool hasButtons, const ButtonMetrics& button)
{
    int margin = Scaled(4, scale);
    if (isMainColumn && hasButtons)
        margin += button.width + Scaled(5, scale) + Scaled(4, scale) - button.halfWidth;
    return margin;
}

int LineTooltipRoom(int scale, int totalWidth)
{
    // At 100 % this is the total width less 30; it goes negative when the columns are narrower
    // than that.
    return totalWidth - Scaled(12, scale) - Scaled(9, scale) - Scaled(5, scale) - Scaled(4, scale);
}

MousePermissions MousePermissionsFor(bool dragging, bool onButton, bool leftDown, bool rightDown)
{
    MousePermissions p;
    if (dragging)
        p.maySelect = p.mayClick = p.mayDoubleClick = false;
    if (onButton) {
        p.mayDoubleClick = false;
        if (leftDown)
            p.maySelect = false;
    } else {
        p.mayDoubleClick = p.mayClick;
    }
    // Selecting needs a pressed button and no drag. A left press on the expander may click but not
    // select, while a right press there may do both.
    p.maySelect = p.maySelect && p.mayClick && (leftDown || rightDown);
    return p;
}

}  // namespace qorTreeList

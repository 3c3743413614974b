#pragma once

// The item window of the tree-list control: paints the visible virtual rows
// that its owner answers, scrolls them by rows, and turns mouse and keys
// into row hits, selection requests and tree events.

#include <cstdint>
#include <vector>

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/region.h>
#include <wx/treebase.h>

#include "QORThemes/wx/qorpanel.h"
#include "views/qortreelistgeometry.h"
#include "views/qortreelisticons.h"

class wxDC;
class qorTreeListCtrl;
class qorTreeListItem;

class qorTreeListMainWindow : public qorThemes::qorPanel {
public:
    qorTreeListMainWindow(qorTreeListCtrl* owner, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxValidator& validator, const wxString& name);
    ~qorTreeListMainWindow() override;

    // The item tree.
    wxTreeItemId AddRoot(const wxString& text, int image, int selectedImage, wxTreeItemData* data);
    wxTreeItemId GetRootItem() const;
    wxString GetItemText(const wxTreeItemId& item, int column) const;
    wxString GetItemText(wxTreeItemData* item, int column) const;
    wxTreeItemId GetFirstChild(const wxTreeItemId& item, wxTreeItemIdValue& cookie) const;
    void Collapse(const wxTreeItemId& item);
    void DoDeleteItem(qorTreeListItem* item);
    bool SelectItem(const wxTreeItemId& item, const wxTreeItemId& last = wxTreeItemId(), bool unselectOthers = true);
    void UnselectAllChildren(qorTreeListItem* item);
    bool TagChildrenUntil(qorTreeListItem* item, qorTreeListItem* last);
    bool TagNextChildren(qorTreeListItem* item, qorTreeListItem* last);

    // Rows and scrolling. The vertical view start is counted in rows, the
    // horizontal one in pixels.
    void AdjustMyScrollbars();
    void EnsureRowVisible(std::int64_t row);
    void ResetRows();
    void MarkDirty() { m_dirty = true; }
    bool IsDirty() const { return m_dirty; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetRowsPerPage() const { return m_rowsPerPage; }
    std::int64_t GetFirstRow() const { return m_firstRow; }
    void ScrollToRow(std::int64_t firstRow);
    int GetViewStartX() const { return m_xOffset; }
    void ScrollToX(int x);
    qorTreeList::HitGeometry GetHitGeometry() const;

    // Paints the whole window into a device context: the paint handler's,
    // or a test's memory context (then every row counts as exposed).
    void PaintRows(wxDC& dc);
    // The resize line of a header drag, at a logical x (-1: none).
    void SetResizeLineX(int x);

    // Input (client coordinates; the row is -1 for none).
    std::int64_t HitTest(const wxPoint& point, int& flags, int& column);
    void SetCurrentRow(int row);
    int GetCurrentRow() const { return m_currentRow; }
    int GetCurrentColumn() const { return m_currentColumn; }
    void RefreshRow(int row);
    bool SelectRowBy(int row, bool unselectOthers, bool extendRange, bool toggle, bool rightClick);
    void ToggleRow(const int& row);
    bool SendEvent(wxEventType type, qorTreeListItem* item = nullptr, wxTreeEvent* event = nullptr);
    bool HasFocus() const { return m_hasFocus; }

    // The record of a row fetched by the paint or the tooltip under way,
    // null for any other row and between them: the owner's cell texts read
    // it instead of fetching the row again.
    const OutputRow* GetCachedRow(std::int64_t row) const;

    bool SetBackgroundColour(const wxColour& colour) override;

private:
    struct Colours;
    void ComputeColours(Colours& colours) const;
    void PaintVisibleRows(wxDC& dc, const Colours& colours);
    void PaintItemRow(wxDC& dc, std::int64_t row, int top, const OutputRow& record, const Colours& colours);
    void PaintLineRow(wxDC& dc, std::int64_t row, int top, int x, const Colours& colours);
    bool IsExposed(int top) const;
    void UpdateScrollbars();
    void LayoutTree();
    void DeleteChildren(qorTreeListItem* item);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnIdle(wxIdleEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void UpdateTooltip(std::int64_t row, const wxPoint& logical);
    void ShowTooltipFor(std::int64_t row, const OutputRow& record, const wxPoint& logical);
    bool UseNameSearchHitRule() const;

    qorTreeListCtrl* m_owner;
    qorTreeListItem* m_root = nullptr;
    qorTreeListItem* m_currentItem = nullptr;
    qorTreeListItem* m_shiftItem = nullptr;
    qorTreeListItem* m_selectedItem = nullptr;
    int m_currentColumn = -1;
    int m_mainColumn = 0;
    int m_lineHeight;
    int m_indent;
    qorTreeList::ButtonMetrics m_button;
    wxBrush m_highlightBrush;
    wxBrush m_unfocusedHighlightBrush;
    wxFont m_normalFont;
    wxFont m_boldFont;
    bool m_dirty = false;
    bool m_hasFocus = false;
    int m_rowsPerPage = 0;
    int m_currentRow = -1;
    long m_tooltipTime = 0;
    std::int64_t m_firstRow = 0;
    int m_xOffset = 0;
    int m_resizeLineX = -1;
    wxRegion m_updateRegion;  // the paint's exposed part; empty paints everything
    qorTreeListIcons m_icons;
    // The rows of the paint under way, from m_cacheFirst on, and the row of
    // the tooltip under way; m_cacheCount rows are valid while m_cacheLive.
    std::vector<OutputRow> m_cache;
    std::int64_t m_cacheFirst = 0;
    std::size_t m_cacheCount = 0;
    bool m_cacheLive = false;

    wxDECLARE_EVENT_TABLE();
};

#pragma once

// The program's multi-column list: a header window over an item window
// whose rows are virtual. A derived class answers the virtual operations
// below for every row it is asked about; the control keeps no rows.

#include <cstdint>

#include <wx/treebase.h>
#include <wx/vector.h>

#include "QORThemes/themeproperties.h"
#include "QORThemes/wx/qorcontrol.h"
#include "views/OutputRow.h"
#include "views/qortreelistcolumninfo.h"

class wxDC;
class qorTreeListHeaderWindow;
class qorTreeListMainWindow;

// Styles of the control's own, beside the toolkit's tree styles.
constexpr long qorTLC_VIRTUAL = 0x4000;        // tree item texts come from the owner
constexpr long qorTLC_HIT_HIGHLIGHT = 0x8000;  // line rows paint their hit runs

// The height of a header row on `window`: 2 + 0.8 × the renderer's header
// button height, at least the character height and a tenth.
int CalculateHeaderHeight(wxWindow* window);

class qorTreeListCtrl : public qorThemes::qorControl {
public:
    qorTreeListCtrl() = default;
    qorTreeListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0,
                    const wxValidator& validator = wxDefaultValidator,
                    const wxString& name = wxASCII_STR("qorTreeListCtrl"))
    {
        Create(parent, id, pos, size, style, validator, name);
    }
    ~qorTreeListCtrl() override = default;

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxASCII_STR("qorTreeListCtrl"));

    // The rows, answered by the derived class (rows are 0-based).
    virtual bool GetRow(const std::int64_t& row, OutputRow& out);
    virtual bool IsItemRow(int row, std::int64_t* itemPosition);
    virtual void ExpandRow(int row);
    virtual void Expand(const wxTreeItemId& item);
    virtual void CollapseRow(int row);
    virtual void Collapse(const wxTreeItemId& item);
    virtual wxString OnGetItemText(int row, int column) const;
    virtual wxString OnGetItemText(wxTreeItemData* item, int column) const;
    virtual wxString OnGetLineText(int row) const;
    virtual int OnGetLineHighlights(int row, wxVector<HIGHLIGHTOFFSETDATA>& runs);
    virtual int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b, int column);
    virtual int OnCompareItems(const wxTreeItemId& a, const wxTreeItemId& b);
    virtual int DrawItemText(wxDC& dc, const wxString& text, int x, int y);
    virtual int GetItemTextWidth(wxDC& dc, const wxString& text, int* width, int unused);
    virtual bool IsInfoRow(int row);
    virtual int GetSortItemCount();
    virtual void PrepareRows(const std::int64_t& first, const std::int64_t& last);
    virtual bool IsRowExpanded(const std::int64_t& row);
    virtual std::int64_t GetRowCount();
    virtual bool GetItemRow(const std::int64_t& row, OutputRow& out);
    virtual void ClearSelection();
    virtual void SelectRow(const std::int64_t& row, const bool& extendRange, const bool& keepIfSelected);
    virtual void DeselectRow(const std::int64_t& row);
    virtual bool IsRowSelected(const std::int64_t& row);
    virtual bool IsBusy();

    // Columns (positions are display positions, physical indexes the order
    // of adding).
    void AddColumn(const qorTreeListColumnInfo& column);
    int GetColumnCount() const;
    qorTreeListColumnInfo GetColumn(int physical) const;
    void SetColumnShown(int physical, bool shown);
    // Takes a permutation of 0 … count−1; any other order gives the identity.
    void SetColumnOrder(const wxArrayInt& order);
    wxString GetColumnText(int position) const;
    int GetColumnWidth(int position) const;
    void SetColumnWidth(int position, int width);
    bool IsColumnShown(int position) const;
    bool GetColumnSortDescending(int position) const;
    void BeginSort();
    void EndSort();
    // Ends a sort that did not run: the direction stays as it was.
    void CancelSort();
    // The physical index of the column last clicked for sorting, -1 when
    // none; the sort direction flag of a column by physical index.
    int GetSortColumn() const;
    // The physical index shown at a display position, -1 when invalid.
    int GetPhysicalColumn(int position) const;
    bool IsSortDescending(int physical) const;
    void BlockMouseEvents();
    void UnblockMouseEvents();

    // Rows.
    wxTreeItemId AddRoot(const wxString& text, int image = -1, int selectedImage = -1,
                         wxTreeItemData* data = nullptr);
    wxString GetItemText(const wxTreeItemId& item) const;
    wxString GetItemText(const wxTreeItemId& item, int column) const;
    wxString GetCellText(int row, int column) const { return OnGetItemText(row, column); }
    // The record of a row while the control paints it or shows its tooltip
    // (null otherwise), so cell texts need not fetch the row again.
    const OutputRow* GetCachedRow(std::int64_t row) const;
    void AdjustMyScrollbars();
    void EnsureRowVisible(const int& row);
    void ResetRows();
    void SelectSingleRow(int row);
    int GetCurrentRow() const;
    void InvalidateRows(int row);

    void DoHeaderLayout();
    qorTreeListHeaderWindow* GetHeaderWindow() const { return m_header; }
    qorTreeListMainWindow* GetMainWindow() const { return m_main; }
    int GetHeaderHeight() const { return m_headerHeight; }
    qorThemes::ThemePropertyListCtrl& GetListProperty() { return m_property; }

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    void SetFocus() override;
    long GetWindowStyleFlag() const override;

    void OnThemeChanged() override;
    qorThemes::ThemeProperty* GetThemeProperty() override { return &m_property; }

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnSize(wxSizeEvent& event);

    qorTreeListHeaderWindow* m_header = nullptr;
    qorTreeListMainWindow* m_main = nullptr;
    int m_headerHeight = 0;
    qorThemes::ThemePropertyListCtrl m_property{5};
};

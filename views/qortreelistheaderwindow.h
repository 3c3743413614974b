/*
 * Keeps the header's column state in one qorTreeListColumnModel held by value; the column getters
 * forward to it, so the titles and the item window's cells are laid out from the same widths and
 * order. A column is addressed either by its display position or by its physical index, and the
 * two must not be mixed, because they can differ. The resize, reorder and hot-column fields
 * outlive a single mouse event.
 */
#pragma once

// The header of the tree-list control: paints the column titles and the sort
// indicator, scrolls horizontally with the item window, and lets the user
// resize, reorder and click columns.

#include <wx/cursor.h>
#include <wx/window.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/themeproperties.h"
#include "views/qortreelistcolumnmodel.h"

class wxDC;
class qorTreeListMainWindow;

class qorTreeListHeaderWindow : public wxWindow, public qorThemes::ThemableControl {
public:
    qorTreeListHeaderWindow(wxWindow* parent, wxWindowID id, qorTreeListMainWindow* owner,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = 0, const wxString& name = wxASCII_STR("wxtreelistctrlcolumntitles"));
    ~qorTreeListHeaderWindow() override = default;

    // Writable access goes straight to the model. No repaint is requested here, so a caller that
    // changes what is drawn has to see to that.
    qorTreeListColumnModel& GetModel() { return m_model; }
    const qorTreeListColumnModel& GetModel() const { return m_model; }

    int GetColumnCount() const { return m_model.GetColumnCount(); }
    const qorTreeListColumnInfo& GetColumn(int position) const { return m_model.GetColumn(position); }
    // Takes the physical index, unlike GetColumn(), which takes a display position.
    const qorTreeListColumnInfo& GetByPsuedoColumn(int physical) const { return m_model.GetByPhysical(physical); }
    wxString GetColumnText(int position) const { return m_model.GetColumn(position).text; }
    int GetColumnWidth(int position) const { return m_model.GetColumnWidth(position); }
    bool IsColumnShown(int position) const;
    int GetTotalWidth() const { return m_model.GetTotalWidth(); }
    // Passes x on unchanged; the item window's horizontal scroll offset is not added here.
    int GetColumnAtX(int x) const { return m_model.GetColumnAtX(x); }

    void AddColumn(const qorTreeListColumnInfo& column);
    void SetColumn(int physical, const qorTreeListColumnInfo& column);
    void SetColumnWidth(int position, int width);
    void RefreshColumn(int position);
    // Changes the model only; the header is not repainted from here.
    void ToggleSortOrder() { m_model.ToggleSortOrder(); }
    void SendListEvent(wxEventType type, int x, int y);

    bool IsSortBusy() const { return m_sortBusy; }
    void SetSortBusy(bool busy) { m_sortBusy = busy; }
    void SetMouseBlocked(bool blocked) { m_mouseBlocked = blocked; }
    int GetHotColumn() const { return m_hotColumn; }
    bool IsResizing() const { return m_resizing; }

    // Paints the header into a device context (the paint handler's, or a
    // test's memory context).
    void PaintHeader(wxDC& dc);

    void OnThemeChanged() override { Refresh(); }
    qorThemes::ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);

    int ToLogicalX(int x) const;
    void HandleResizeDrag(wxMouseEvent& event, int x);
    void HandleLeftUp(const wxPoint& pointer, int x, const qorTreeListColumnModel::BorderHit& hit);
    void UpdateHotColumn(int column);
    void UpdateCursor(bool onBorder);
    void DrawHeaderButton(wxDC& dc, const wxRect& rect, int flags, int sortArrow, const wxString& label,
                          int alignment);
    void RefreshAll();

    qorTreeListMainWindow* m_owner;
    qorTreeListColumnModel m_model;
    qorThemes::ThemePropertyHeader m_property{0};
    // Not owned: the defaulted destructor leaves the cursor it points to alone.
    const wxCursor* m_currentCursor = nullptr;
    wxCursor m_resizeCursor{wxCURSOR_SIZEWE};
    bool m_resizing = false;
    // Column 0 is a valid column, so this index starts at -1 for none, as do the hot column and
    // the reorder source.
    int m_resizedColumn = -1;
    int m_currentX = 0;
    int m_minX = 0;
    int m_hotColumn = -1;
    int m_reorderSource = -1;
    bool m_reorderArmed = false;
    bool m_sortBusy = false;
    bool m_mouseBlocked = false;

    wxDECLARE_EVENT_TABLE();
};

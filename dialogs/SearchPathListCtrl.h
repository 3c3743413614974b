#pragma once

// The "Find where" list window of a setup panel: one column of path texts,
// drawn by the list itself so that the panels can paint over their rows;
// several rows can be selected. It shows a SearchLocationList and takes
// files dropped on it through an ovDropTarget. Like the themed lists, it
// takes the theme's text-field colours and the theme's colours of a
// selected row, and the desktop's under the desktop's colours.

#include <functional>

#include <wx/arrstr.h>
#include <wx/vlbox.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/nativelook.h"
#include "dialogs/SearchLocationView.h"
#include "util/ovUtil.h"

class SearchLocationList;

// A message of a path list: a box captioned "Olvex" over `owner` (an error
// has no parent), or the sink that tests set.
void ShowPathListMessage(wxWindow* owner, const wxString& text, bool error);

class SearchPathListCtrl : public wxVListBox, public SearchLocationView, public qorThemes::ThemableControl {
public:
    // What the list shows in place of its message boxes: text and error flag.
    using MessageSink = std::function<void(const wxString&, bool)>;

    // `owner` is the setup panel: the parent of the messages and the owner
    // of the drop target. Binds itself to `list`.
    SearchPathListCtrl(wxWindow* owner, wxWindowID id, SearchLocationList& list);
    ~SearchPathListCtrl() override;

    // Replaces the message boxes of every path list (tests); an empty sink
    // brings them back.
    static void SetMessageSink(MessageSink sink);

    size_t GetRowCount() const override { return m_rows.size(); }
    void InsertRow(size_t row, const wxString& text) override;
    void DeleteRow(size_t row) override;
    void DeleteAllRows() override;
    wxString GetRowText(size_t row) const override { return m_rows[row]; }
    void SetRowText(size_t row, const wxString& text) override;
    bool IsRowSelected(size_t row) const override { return IsSelected(row); }
    void SelectRow(size_t row, bool selected) override { Select(row, selected); }
    void SetRowToolTip(const wxString& text) override;
    bool EnableRows(bool enable) override { return Enable(enable); }
    const ovTextMeasurer& GetMeasurer() const override { return m_measurer; }
    int GetAverageCharWidth() const override { return GetCharWidth(); }
    void ShowMessage(const wxString& text, bool error) override;

    void OnThemeChanged() override;
    qorThemes::ThemeProperty* GetThemeProperty() override { return &m_property; }

    // Drawn over each row after its text, by the panel that owns the list.
    using RowOverlay = std::function<void(wxDC& dc, const wxRect& rect, size_t row)>;
    void SetRowOverlay(RowOverlay overlay) { m_overlay = std::move(overlay); }

protected:
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;

private:
    // Widths in the list's font.
    class FontMeasurer : public ovTextMeasurer {
    public:
        explicit FontMeasurer(const wxWindow& window) : m_window(window) {}
        int GetTextWidth(const wxString& text) const override { return m_window.GetTextExtent(text).x; }

    private:
        const wxWindow& m_window;
    };

    void OnMotion(wxMouseEvent& event);

    SearchLocationList& m_list;
    wxWindow* m_owner;
    wxArrayString m_rows;
    FontMeasurer m_measurer{*this};
    RowOverlay m_overlay;
    qorThemes::ThemePropertyListCtrl m_property;
    qorThemes::NativeLook m_native;
};

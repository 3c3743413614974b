#pragma once

// The tab art of the program's notebooks: tab area, tabs, the close button
// on tabs and the tab row's scroll and window-list buttons in theme
// colours. Under the desktop's colours the toolkit's generic art draws and
// measures.

#include <wx/aui/tabart.h>
#include <wx/event.h>

#include "QORThemes/themablecontrol.h"

class wxMenu;

namespace qorThemes {

// Pushed onto a tab control while its window-list menu is up: swallows the
// menu's command and remembers its id; every other event goes on.
class wxAuiCommandCapture : public wxEvtHandler {
public:
    int GetCommandId() const { return m_lastId; }
    bool ProcessEvent(wxEvent& event) override;

private:
    int m_lastId = 0;
};

class qorTabArt : public wxAuiGenericTabArt, public ThemableControl {
public:
    explicit qorTabArt(int themeStyle);

    wxAuiTabArt* Clone() override;
    void SetFlags(unsigned int flags) override;
    void SetSizingInfo(const wxSize& tabCtrlSize, size_t tabCount, wxWindow* window = nullptr) override;
    void SetNormalFont(const wxFont& font) override;
    void SetSelectedFont(const wxFont& font) override;
    void SetMeasuringFont(const wxFont& font) override;
    void SetColour(const wxColour& colour) override;
    void SetActiveColour(const wxColour& colour) override;

    void DrawBorder(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* window, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    void DrawButton(wxDC& dc, wxWindow* window, const wxRect& inRect, int bitmapId, int buttonState,
                    int orientation, wxRect* outRect) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* window, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int closeButtonState, int* xExtent) override;
    int ShowDropDown(wxWindow* window, const wxAuiNotebookPageArray& pages, int activeIndex) override;
    int GetIndentSize() override;
    int GetBorderWidth(wxWindow* window) override;
    int GetAdditionalBorderSpace(wxWindow* window) override;
    int GetBestTabCtrlSize(wxWindow* window, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBitmapSize) override;

    // The size a caption's text takes with `font` (the measuring font when
    // null): a caption without a trailing "*" is measured with one, so a
    // tab keeps its width when the modification mark comes and goes; an
    // empty caption is measured as "XYj". The height is always that of
    // "ABCDEFXj".
    wxSize MeasureTabText(wxDC& dc, const wxString& caption, const wxFont* font) const;
    // The window-list menu: one item per page, id 1000 + its index.
    static wxMenu* MakeWindowListMenu(const wxAuiNotebookPageArray& pages);

    int GetFixedTabWidth() const { return m_fixedTabWidth; }
    const wxFont& GetSelectedFont() const { return m_themeSelectedFont; }

    void OnThemeChanged() override {}
    ThemeProperty* GetThemeProperty() override { return &m_property; }

private:
    // The sizes of the tab row's glyphs, from the normal font.
    struct ButtonMetrics {
        int close;
        int arrow;
        int windowList;
    };
    ButtonMetrics Metrics(wxDC& dc) const;
    wxRect DrawCloseButton(wxDC& dc, int x, int cy, int c, bool pressed, bool hover);
    wxRect DrawArrowButton(bool left, wxDC& dc, int x, int cy, int c, bool pressed, bool hover, bool disabled);
    wxRect DrawWindowListButton(wxDC& dc, int x, int cy, int a, bool pressed, bool hover, bool disabled);
    void FillRowButtonBackground(wxDC& dc, const wxRect& rect, bool pressed, bool hover, bool disabled);

    ThemePropertyTabArt m_property;
    int m_fixedTabWidth = 100;
    int m_tabCtrlHeight = -1;
    int m_buttonRowHeight = -1;
    unsigned int m_themeFlags = 0;
    wxFont m_themeNormalFont;
    wxFont m_themeSelectedFont;
    wxFont m_themeMeasuringFont;
};

}  // namespace qorThemes

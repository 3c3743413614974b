#pragma once

// The themed grid: cells and labels in the theme's colours and font, a
// gradient under the column labels and grid lines in the border colour.
// Made by its class name only.

#include <wx/grid.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorGrid : public wxGrid, public ThemableControl {
public:
    qorGrid();

    // The destroy event must reach the control while it is whole.
    ~qorGrid() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }
    const ThemePropertyGrid& GetGridProperty() const { return m_property; }
    // While set, a theme switch leaves the row and label heights alone.
    void SetKeepLabelSizes(bool keep) { m_keepLabelSizes = keep; }

    void DrawColLabels(wxDC& dc, const wxArrayInt& cols) override;
    wxPen GetDefaultGridLinePen() override;

private:
    ThemePropertyGrid m_property;
    bool m_keepLabelSizes = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorGrid);
};

// Column labels of a themed grid: the header gradient framed in the border
// colour, titles in the header's text colour and the grid's label font.
class qorGridColumnHeaderRenderer : public wxGridColumnHeaderRenderer {
public:
    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                   int vertAlign, int textOrientation) const override;
};

}  // namespace qorThemes

/*
 * Carries the theme into the grid's own defaults, so that the toolkit draws the cells with it, and
 * paints gradients for the column labels. The label strip is filled first and the toolkit's label
 * drawing runs over it. The header renderer keeps no colours of its own: it reads the property
 * back from the grid it is handed.
 */
#include "QORThemes/wx/qorgrid.h"

#include <wx/dcclient.h>

#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorGrid, wxGrid);

qorGrid::qorGrid()
{
    BindUnregisterOnDestroy(this, this);
}

void qorGrid::OnThemeChanged()
{
    // A grid made by its class name has no inner windows before its second creation step, so a
    // theme switch that comes earlier changes nothing.
    if (GetGridWindow() == nullptr)
        return;
    const wxFont font = MakeFont(m_property.font);
    SetDefaultCellTextColour(ToWxColour(m_property.text));
    SetGridLineColour(ToWxColour(m_property.border));
    SetDefaultCellBackgroundColour(ToWxColour(m_property.background));
    SetDefaultCellFont(font);
    SetLabelFont(font);
    if (m_keepLabelSizes)
        return;
    wxClientDC dc(this);
    dc.SetFont(font);
    // Text 15 pixels high gives rows and column labels of 20 pixels.
    const int height = dc.GetTextExtent("Xy").y + 5;
    // False leaves rows whose heights were set one by one as they are.
    SetDefaultRowSize(height, false);
    SetColLabelSize(height);
}

void qorGrid::DrawColLabels(wxDC& dc, const wxArrayInt& cols)
{
    const ThemeGradient& gradient = m_property.header.background;
    dc.GradientFillLinear(wxRect(GetGridColLabelWindow()->GetClientSize()),
                          ToWxColour(gradient.start),
                          ToWxColour(gradient.finish), wxNORTH);
    // This must follow the fill, or the gradient would cover the titles.
    wxGrid::DrawColLabels(dc, cols);
}

wxPen qorGrid::GetDefaultGridLinePen()
{
    return wxPen(ToWxColour(m_property.border), 1, wxPENSTYLE_SOLID);
}

void qorGridColumnHeaderRenderer::DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const
{
    // For a grid of another class the check below returns before anything is drawn.
    const auto* themed = dynamic_cast<const qorGrid*>(&grid);
    wxCHECK_RET(themed != nullptr, "qor_grid");
    const ThemePropertyGrid& property = themed->GetGridProperty();
    dc.GradientFillLinear(rect, ToWxColour(property.header.background.start),
                          ToWxColour(property.header.background.finish), wxNORTH);
    dc.SetPen(wxPen(ToWxColour(property.border), 1, wxPENSTYLE_SOLID));
    // A solid brush would fill the frame and hide the gradient.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void qorGridColumnHeaderRenderer::DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect,
                                            int horizAlign, int vertAlign, int textOrientation) const
{
    const auto* themed = dynamic_cast<const qorGrid*>(&grid);
    wxCHECK_RET(themed != nullptr, "qor_grid");
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(ToWxColour(themed->GetGridProperty().header.text));
    dc.SetFont(grid.GetLabelFont());
    wxGridHeaderLabelsRenderer::DrawLabel(grid, dc, value, rect, horizAlign, vertAlign, textOrientation);
}

}  // namespace qorThemes

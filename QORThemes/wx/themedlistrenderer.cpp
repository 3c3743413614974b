#include "QORThemes/wx/themedlistrenderer.h"

#include <wx/dcmemory.h>
#include <wx/window.h>

#include "QORThemes/theme_library.h"
#include "QORThemes/themeproperties.h"
#include "QORThemes/wx/choptext.h"
#include "QORThemes/wx/qorlistctrl.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

ThemeGradient HotHeaderGradient(const ThemeGradient& gradient)
{
    const float factor = gradient.GetMidColor().GetBrightness() < 70 ? 1.2f : 0.8f;
    ThemeGradient hot = gradient;
    hot.start.Scale(factor);
    hot.finish.Scale(factor);
    return hot;
}

void PaintHeaderItem(wxDC& dc, const wxRect& rect, const wxString& title, bool hot,
                     const ThemePropertyHeader& header, const wxFont& font)
{
    const int width = rect.width;
    const int height = rect.height;
    if (width <= 0 || height <= 0)
        return;
    wxBitmap bitmap(width, height);
    wxMemoryDC memory(bitmap);
    memory.SetFont(font);
    memory.SetPen(wxPen(ToWxColour(header.border), 1, wxPENSTYLE_SOLID));
    memory.SetTextBackground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    memory.SetTextForeground(ToWxColour(header.text));
    const ThemeGradient gradient = hot ? HotHeaderGradient(header.background) : header.background;
    const int top = (height - 1) / 2 - memory.GetTextExtent("A").y / 2;
    memory.GradientFillLinear(wxRect(0, 0, width, height), ToWxColour(gradient.start), ToWxColour(gradient.finish),
                              wxNORTH);
    memory.DrawLine(0, 0, 0, height - 1);
    memory.DrawLine(width - 2, 0, width - 2, height - 1);
    memory.DrawText(ChopText(memory, title, width - memory.GetTextExtent("X").x), 5, top);
    memory.SelectObject(wxNullBitmap);
    dc.DrawBitmap(bitmap, rect.x, rect.y);
}

namespace {

// The themed list a part of which is `win`, while a colour theme is active.
const qorListCtrl* ThemedListOf(const wxWindow* win)
{
    if (win == nullptr || IsSystemColorThemeActive())
        return nullptr;
    return dynamic_cast<const qorListCtrl*>(win->GetParent());
}

// The title of the header item at `rect`: the column that starts there.
wxString ColumnTitleAt(const qorListCtrl& list, const wxRect& rect)
{
    int x = 0;
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const int width = list.GetColumnWidth(column);
        if (x == rect.x && width == rect.width) {
            wxListItem item;
            item.SetMask(wxLIST_MASK_TEXT);
            list.GetColumn(column, item);
            return item.GetText();
        }
        x += width;
    }
    return wxString();
}

}  // namespace

void ThemedListRenderer::Install()
{
    // The renderer it replaces serves on inside it: kept for the program's
    // life.
    static const wxRendererNative* const replaced =
        wxRendererNative::Set(new ThemedListRenderer(wxRendererNative::Get()));
    (void)replaced;
}

int ThemedListRenderer::DrawHeaderButton(wxWindow* win, wxDC& dc, const wxRect& rect, int flags,
                                         wxHeaderSortIconType sortArrow, wxHeaderButtonParams* params)
{
    const qorListCtrl* list = ThemedListOf(win);
    if (list == nullptr)
        return wxDelegateRendererNative::DrawHeaderButton(win, dc, rect, flags, sortArrow, params);
    const ThemePropertyHeader& header = list->GetListProperty().header;
    if (flags & wxCONTROL_DIRTY) {
        // The space right of the last column.
        dc.GradientFillLinear(rect, ToWxColour(header.background.start), ToWxColour(header.background.finish),
                              wxNORTH);
        return rect.width;
    }
    // The header scrolls with the rows: the mouse is in window coordinates.
    const wxPoint mouse = list->GetHeaderHoverPoint();
    const bool hot = mouse.x >= 0 && rect.Contains(dc.DeviceToLogical(mouse));
    PaintHeaderItem(dc, rect, ColumnTitleAt(*list, rect), hot, header, list->GetFont());
    // The toolkit writes the title again after this: our title stands.
    dc.SetTextForeground(wxColour(0, 0, 0, wxALPHA_TRANSPARENT));
    return rect.width;
}

void ThemedListRenderer::DrawItemSelectionRect(wxWindow* win, wxDC& dc, const wxRect& rect, int flags)
{
    const qorListCtrl* list = ThemedListOf(win);
    if (list == nullptr) {
        wxDelegateRendererNative::DrawItemSelectionRect(win, dc, rect, flags);
        return;
    }
    const ThemePropertyListCtrl& property = list->GetListProperty();
    const wxColour background = ToWxColour(property.highlightBackground);
    dc.SetPen(wxPen(background));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(rect);
    // The toolkit writes every column's text in the colour left here.
    dc.SetTextForeground(ToWxColour(property.highlightText));
}

}  // namespace qorThemes

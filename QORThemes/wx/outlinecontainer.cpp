/*
 * Keeps the panel's background in step with its field: Recolour uses the current enabled state,
 * Enable the requested one, and both go through GetBackgroundFor. What is painted comes from the
 * derived class's Paint.
 */
#include "QORThemes/wx/outlinecontainer.h"

#include <wx/dcclient.h>

#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

OutlineContainer::OutlineContainer(wxWindow* parent, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE | style, "panel")
{
    Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundNever);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxPaintDC dc(this);
        Paint(dc);
    });
}

Color OutlineContainer::GetBackgroundFor(bool enabled) const
{
    const Color border = GetFieldBorder();
    return enabled ? border : MakeDisabledColor(GetParentBackgroundColor(this), border);
}

void OutlineContainer::Recolour()
{
    if (GetField() != nullptr)
        SetBackgroundColour(ToWxColour(GetBackgroundFor(IsThisEnabled())));
}

bool OutlineContainer::Enable(bool enable)
{
    // The colour comes from the argument, since IsThisEnabled reports the old state until
    // wxPanel::Enable runs at the end.
    if (GetField() != nullptr)
        SetBackgroundColour(ToWxColour(GetBackgroundFor(enable)));
    Refresh(false);
    return wxPanel::Enable(enable);
}

}  // namespace qorThemes

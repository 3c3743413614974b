/*
 * Lays out a row as a stretching label followed by two fixed slots, and shades rows by turns. The
 * shade comes from one flag shared by all rows and flipped by each constructor, so it follows the
 * order of construction, not the parent or position. Call ResetRowShading before filling a list
 * afresh, or its first row may be grey.
 */
#include "QORThemes/dialogs/managethemeapplicationitem.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "QORThemes/dialogs/panelwithtext.h"

namespace {

bool g_nextRowGrey = false;

const wxColour& RowGrey()
{
    static const wxColour grey(242, 242, 242);
    return grey;
}

}  // namespace

ManageThemeApplicationItem::ManageThemeApplicationItem(wxWindow* parent, const wxString& label)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel")
{
    // After a reset three new rows come out white, grey, white.
    SetBackgroundColour(g_nextRowGrey ? RowGrey() : *wxWHITE);
    g_nextRowGrey = !g_nextRowGrey;
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(new wxStaticText(this, wxID_ANY, label), 1, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    SetSizer(sizer);
}

void ManageThemeApplicationItem::ResetRowShading()
{
    g_nextRowGrey = false;
}

ManageThemeApplicationColorItem::ManageThemeApplicationColorItem(wxWindow* parent, wxWindow* manager,
                                                                 const wxString& label, qorThemes::Color* first,
                                                                 qorThemes::Color* second,
                                                                 const wxString& firstCaption,
                                                                 const wxString& secondCaption)
    : ManageThemeApplicationItem(parent, label)
{
    AddColorPanel(manager, first, firstCaption);
    AddColorPanel(manager, second, secondCaption);
}

void ManageThemeApplicationColorItem::AddColorPanel(wxWindow* manager, qorThemes::Color* color,
                                                    const wxString& caption)
{
    // A null colour still adds a panel, so the second slot keeps its place. The row is the slot's
    // parent, while the manager is only passed on to the swatch.
    wxPanelWithText* slot = color != nullptr ? new wxColorPanelWithText(this, manager, caption, color)
                                             : new wxPanelWithText(this);
    GetRowSizer()->Add(slot, 0, wxEXPAND | wxALL, 2);
}

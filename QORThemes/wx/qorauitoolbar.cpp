/*
 * Replaces the toolkit's toolbar art with the themed one, which the toolbar then owns and deletes.
 */
#include "QORThemes/wx/qorauitoolbar.h"

#include "QORThemes/wx/qortoolbarart.h"

namespace qorThemes {

qorAuiToolBar::qorAuiToolBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxAuiToolBar(parent, id, pos, size, style), ThemableControl(0)
{
    SetArtProvider(new qorToolBarArt);
}

}  // namespace qorThemes

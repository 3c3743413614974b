/*
 * A filter choice that drops any border style it is given and calls UnregisterControl before the
 * toolkit destroys the window.
 */
#include "QORThemes/wx/qordirfilterlistctrl.h"

namespace qorThemes {

qorDirFilterListCtrl::qorDirFilterListCtrl(wxGenericDirCtrl* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size, long style)
    : wxDirFilterListCtrl(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE)
{
}

bool qorDirFilterListCtrl::Destroy()
{
    UnregisterControl();
    return wxDirFilterListCtrl::Destroy();
}

}  // namespace qorThemes

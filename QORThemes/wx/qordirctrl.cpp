#include "QORThemes/wx/qordirctrl.h"

#include <wx/treectrl.h>

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorDirCtrl, wxGenericDirCtrl);

wxTreeCtrl* qorDirCtrl::CreateTreeCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long treeStyle)
{
    return new wxTreeCtrl(parent, id, pos, size, treeStyle | wxBORDER_NONE);
}

}  // namespace qorThemes

#include "dialogs/FDSetup.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dialogs/SearchPathListCtrl.h"

FDSetup::FDSetup(wxWindow* parent, wxWindowID id) : qorThemes::qorPanel(parent, id)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Find duplicates in:")), 0, wxALL, 4);
    m_pathList = new SearchPathListCtrl(this, wxID_ANY, m_locations);
    sizer->Add(m_pathList, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
}

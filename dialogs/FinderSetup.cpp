#include "dialogs/FinderSetup.h"

#include <wx/sizer.h>

#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"

FinderSetup::FinderSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : qorThemes::qorPanel(parent, id, pos, size, style)
{
    m_findFiles = new FWSetup(this, 10949);
    m_duplicates = new FDSetup(this, 10972);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_findFiles, 1, wxEXPAND);
    sizer->Add(m_duplicates, 1, wxEXPAND);
    SetSizer(sizer);
}

void FinderSetup::ShowMode(int mode)
{
    m_findFiles->Show(mode != 1);
    m_duplicates->Show(mode == 1);
    Layout();
}

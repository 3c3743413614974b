#include "views/ovFDOutput.h"

#include <wx/sizer.h>

#include "AppIds.h"

ovFDOutput::ovFDOutput(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : qorThemes::qorPanel(parent, id, pos, size, style)
{
    m_list = new wxListCtrl(this, ID_DUPLICATES_LIST, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    m_list->AppendColumn(_("Name"));
    m_list->AppendColumn(_("Folder"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_list, 1, wxEXPAND);
    SetSizer(sizer);
}

void ovFDOutput::ClearResults()
{
    m_list->DeleteAllItems();
}

wxString ovFDOutput::GetAllText() const
{
    wxString text = _("Name") + "\t" + _("Folder") + "\r\n";
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        text << m_list->GetItemText(row, 0) << "\t" << m_list->GetItemText(row, 1) << "\r\n";
    return text;
}

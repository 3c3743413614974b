#include "dialogs/FWSetup.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

FWSetup::FWSetup(wxWindow* parent, wxWindowID id) : qorThemes::qorPanel(parent, id)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Find what:")), 0, wxALL, 4);
    m_findWhat = new wxTextCtrl(this, wxID_ANY);
    sizer->Add(m_findWhat, 0, wxEXPAND | wxALL, 4);
    m_findWhatLines = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    m_findWhatLines->Hide();
    sizer->Add(m_findWhatLines, 0, wxEXPAND | wxALL, 4);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Find where:")), 0, wxALL, 4);
    m_pathList = new wxListBox(this, 10964);
    sizer->Add(m_pathList, 1, wxEXPAND | wxALL, 4);
    SetSizer(sizer);
}

void FWSetup::RefreshPathList()
{
    m_pathList->Set(m_locations.GetPaths());
}

void FWSetup::UpdateFindWhatField(bool multiLine, bool keep)
{
    if (multiLine == m_multiLine)
        return;
    const wxString text = GetFindWhatCtrl()->GetValue();
    m_multiLine = multiLine;
    if (!keep) {
        m_findWhat->ChangeValue(text);
        m_findWhatLines->ChangeValue(text);
    }
    m_findWhat->Show(!multiLine);
    m_findWhatLines->Show(multiLine);
    Layout();
}

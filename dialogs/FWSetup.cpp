#include "dialogs/FWSetup.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "config/ovConfig.h"
#include "dialogs/SearchPathListCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(FWSetup, FWFDBase);

FWSetup::FWSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool FWSetup::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!FWFDBase::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    return true;
}

void FWSetup::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Find what:")), 0, wxALL, 4);
    m_findWhat = new wxTextCtrl(this, wxID_ANY);
    sizer->Add(m_findWhat, 0, wxEXPAND | wxALL, 4);
    m_findWhatLines = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 60), wxTE_MULTILINE);
    m_findWhatLines->Hide();
    sizer->Add(m_findWhatLines, 0, wxEXPAND | wxALL, 4);
    sizer->Add(new wxStaticText(this, wxID_STATIC, _("Find where:")), 0, wxALL, 4);
    m_pathList = new SearchPathListCtrl(this, 10964, m_locations);
    sizer->Add(m_pathList, 1, wxEXPAND | wxALL, 4);
    m_searchSubdirectories = new wxCheckBox(this, 10965, _("Search subdirectories"));
    sizer->Add(m_searchSubdirectories, 0, wxALL, 4);
    m_ignoreHidden = new wxCheckBox(this, 10966, _("Ignore hidden subdirectories"));
    sizer->Add(m_ignoreHidden, 0, wxALL, 4);
    SetSizer(sizer);
}

void FWSetup::LoadSettings()
{
    const ovConfig* config = ovConfig::Get();
    SetSubdirectoryChecks(config->GetSearchSubdirectories(), config->GetIgnoreHiddenDirectories());
}

void FWSetup::SaveSettings()
{
    ovConfig* config = ovConfig::Get();
    config->SetSearchSubdirectories(m_searchSubdirectories->GetValue());
    config->SetIgnoreHiddenDirectories(m_ignoreHidden->GetValue());
}

void FWSetup::EnableControls(bool on)
{
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_findWhat, m_findWhatLines, m_searchSubdirectories,
                                                             m_ignoreHidden})
        control->Enable(on);
}

void FWSetup::SetSubdirectoryChecks(bool searchSubdirectories, bool ignoreHidden)
{
    m_searchSubdirectories->SetValue(searchSubdirectories);
    m_ignoreHidden->SetValue(ignoreHidden);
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

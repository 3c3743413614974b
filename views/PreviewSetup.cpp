#include "views/PreviewSetup.h"

#include <wx/filename.h>
#include <wx/sizer.h>

PreviewSetup::PreviewSetup(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : qorThemes::qorPanel(parent, id, pos, size, style)
{
    m_label = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_MIDDLE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_label, 0, wxEXPAND | wxALL, 5);
    SetSizer(sizer);
}

void PreviewSetup::ShowFile(const wxString& path)
{
    if (path.empty())
        return;
    ClearPreview();
    // Only a file or folder on disk has a preview (the result list hands
    // over a placeholder for "nothing").
    if (!wxFileName::Exists(path))
        return;
    m_shownFile = path;
    m_label->SetLabel(path);
}

void PreviewSetup::ClearPreview()
{
    m_shownFile.clear();
    m_label->SetLabel(wxString());
}

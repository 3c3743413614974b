#include "QORThemes/wx/qoroutlinecontainers.h"

#include <wx/sizer.h>

namespace qorThemes {

void FrameInnerControl(wxWindow* container, wxWindow* inner)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(inner, 1, wxEXPAND | wxALL, 1);
    container->SetSizer(sizer);
    container->Layout();
}

qorTextCtrlOutlineContainer::qorTextCtrlOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : qorPanel(parent, wxID_ANY, pos, size)
{
    m_text = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxDefaultSize, style | wxBORDER_NONE);
    FrameInnerControl(this, m_text);
}

qorComboBoxOutlineContainer::qorComboBoxOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                         const wxSize& size, long style)
    : qorPanel(parent, wxID_ANY, pos, size)
{
    m_combo = new wxComboBox(this, id, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr, style);
    FrameInnerControl(this, m_combo);
}

}  // namespace qorThemes

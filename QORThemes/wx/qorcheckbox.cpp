/*
 * Keeps the check state in the object itself, as there is no native check box behind it. Clicks
 * and the space key arrive through Activate, which stores the new state and then reports it; both
 * it and SetValue store through DoSet3StateValue.
 */
#include "QORThemes/wx/qorcheckbox.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorCheckBox, wxCheckBox);

qorCheckBox::qorCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                         const wxSize& size, long style)
{
    CreateWindow(parent, id, label, pos, size, style, "check");
    this->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent& event) { event.Skip(); });
}

void qorCheckBox::SetValue(bool value)
{
    // Setting the value from code sends no event.
    DoSet3StateValue(value ? wxCHK_CHECKED : wxCHK_UNCHECKED);
}

void qorCheckBox::DoSet3StateValue(wxCheckBoxState state)
{
    // An unchanged state costs no repaint.
    if (state == m_state)
        return;
    m_state = state;
    Refresh(false);
}

void qorCheckBox::Activate()
{
    wxCheckBoxState next = m_state == wxCHK_CHECKED ? wxCHK_UNCHECKED : wxCHK_CHECKED;
    if (Is3rdStateAllowedForUser() && m_state == wxCHK_CHECKED)
        next = wxCHK_UNDETERMINED;
    // Stored before the event goes out, so a handler that asks the control sees the new state.
    DoSet3StateValue(next);
    wxCommandEvent event(wxEVT_CHECKBOX, GetId());
    event.SetInt(next);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void qorCheckBox::Paint(wxDC& dc, const MarkControlFace& face)
{
    PaintCheckBox(dc, face, m_property);
}

}  // namespace qorThemes

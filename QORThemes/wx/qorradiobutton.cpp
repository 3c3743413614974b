/*
 * Keeps the checked state in m_checked and clears the rest of the group by walking the parent's
 * children. Activate changes the state through SetValue and then reports it with an event, while
 * SetValue alone sends none.
 */
#include "QORThemes/wx/qorradiobutton.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorRadioButton, wxRadioButton);

qorRadioButton::qorRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos,
                               const wxSize& size, long style)
{
    CreateWindow(parent, id, label, pos, size, style, "radioButton");
    this->Bind(wxEVT_ERASE_BACKGROUND, &EraseBackgroundThemeDependent);
}

void qorRadioButton::SetValue(bool value)
{
    m_checked = value;
    Refresh(false);
    wxWindow* parent = GetParent();
    if (parent == nullptr || !value)
        return;
    const wxWindowList& children = parent->GetChildren();
    auto start = children.begin();
    for (auto child = children.begin(); child != children.end(); ++child) {
        if (dynamic_cast<wxRadioButton*>(*child) != nullptr && (*child)->HasFlag(wxRB_GROUP))
            start = child;
        if (*child == this)
            break;
    }
    for (auto child = start; child != children.end(); ++child) {
        auto* button = dynamic_cast<wxRadioButton*>(*child);
        if (button == nullptr)
            continue;
        // With children A (wxRB_GROUP), B, C (wxRB_GROUP), D, checking B starts the walk at A and
        // ends it at C, so D keeps its state.
        if (child != start && button->HasFlag(wxRB_GROUP))
            break;
        if (button != this) {
            button->SetValue(false);
            button->Refresh(false);
        }
    }
}

void qorRadioButton::Activate()
{
    // Activating a checked button neither unchecks it nor sends a second event.
    if (m_checked)
        return;
    // The state is set before the event goes out, so handlers already read the new selection.
    SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, GetId());
    event.SetInt(1);
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void qorRadioButton::Paint(wxDC& dc, const MarkControlFace& face)
{
    PaintRadioButton(dc, face, m_property);
}

}  // namespace qorThemes

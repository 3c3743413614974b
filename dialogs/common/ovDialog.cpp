/*
 * Sends a dialog's key presses to the shared key rules and evens out a chosen group of buttons.
 * Escape is caught ahead of the event table, other keys come through it, and both paths end in
 * ProcessDialogKey. The button list is only stored at first; a window creation event or a direct
 * call applies it.
 */
#include "dialogs/common/ovDialog.h"

#include <algorithm>

#include <wx/button.h>

#include "util/qorDialog.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ovDialog, wxDialog)
    EVT_KEY_DOWN(ovDialog::OnKey)
    EVT_CUSTOM(wxEVT_INIT_DIALOG, wxID_ANY, ovDialog::OnSkip)
    EVT_WINDOW_CREATE(ovDialog::OnWindowCreate)
    EVT_CHAR_HOOK(ovDialog::OnKey)
wxEND_EVENT_TABLE()
// clang-format on

void ovDialog::SetEqualizedButtons(const std::vector<wxWindowID>& buttonIds, wxWindowID referenceId)
{
    m_buttonIds = buttonIds;
    m_referenceButtonId = referenceId;
}

void ovDialog::EqualizeButtonSizes()
{
    std::vector<wxButton*> buttons;
    wxSize largest(0, 0);
    int referenceY = 0;
    for (wxWindowID id : m_buttonIds) {
        auto* button = dynamic_cast<wxButton*>(FindWindow(id));
        if (button == nullptr)
            continue;
        buttons.push_back(button);
        const wxRect rect = button->GetRect();
        if (id == m_referenceButtonId)
            referenceY = rect.y;
        largest.IncTo(rect.GetSize());
    }
    // A second pass, because the largest size is known only once the whole list is measured:
    // widths 80 and 95 both become 95.
    for (wxButton* button : buttons) {
        const wxSize before = button->GetSize();
        button->SetSize(button->GetPosition().x, referenceY, largest.x, largest.y, wxSIZE_AUTO);
        button->SetMinSize(before);
    }
}

bool ovDialog::TryBefore(wxEvent& event)
{
    // The type test must come first, as it is what makes the cast to wxKeyEvent valid. Returning
    // true ends the processing of this Escape; with an escape id of wxID_NONE it takes the
    // ordinary route.
    if (event.GetEventType() == wxEVT_KEY_DOWN && GetEscapeId() != wxID_NONE) {
        auto& key = static_cast<wxKeyEvent&>(event);
        if (key.GetKeyCode() == WXK_ESCAPE) {
            ProcessDialogKey(*this, key);
            return true;
        }
    }
    return wxDialog::TryBefore(event);
}

void ovDialog::OnKey(wxKeyEvent& event)
{
    ProcessDialogKey(*this, event);
}

void ovDialog::OnWindowCreate(wxWindowCreateEvent& event)
{
    EqualizeButtonSizes();
    event.Skip();
}

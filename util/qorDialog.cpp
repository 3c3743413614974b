/*
 * Gives dialogs their handling of Escape and Enter. The event table sends key presses to
 * OnCharHook, which passes them to ProcessDialogKey; that looks up a usable button and clicks it,
 * asks the dialog to close, or lets the key go on.
 */
#include "util/qorDialog.h"

#include <wx/button.h>

wxIMPLEMENT_DYNAMIC_CLASS(qorDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(qorDialog, wxDialog)
    EVT_CUSTOM(wxEVT_INIT_DIALOG, wxID_ANY, qorDialog::OnSkip)
    EVT_CUSTOM(wxEVT_CREATE, wxID_ANY, qorDialog::OnSkip)
    EVT_CHAR_HOOK(qorDialog::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The dialog's button with that identifier when it is shown and enabled.
wxButton* UsableButton(wxWindow* dialog, wxWindowID id)
{
    auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
    return button != nullptr && button->IsShown() && button->IsEnabled() ? button : nullptr;
}

// Sends the event a real press would cause, so the button's ordinary handlers run before this
// returns.
void Click(wxButton* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

}  // namespace

bool ProcessDialogKey(wxDialog& dialog, wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
        if (dialog.GetEscapeId() == wxID_NONE)
            break;
        if (dialog.GetEscapeId() == wxID_ANY) {
            if (wxButton* cancel = UsableButton(&dialog, wxID_CANCEL)) {
                Click(cancel);
                return true;
            }
        }
        // A handler may veto the close, but the key still counts as consumed.
        dialog.Close();
        return true;
    case WXK_RETURN:
        if (!event.HasAnyModifiers() && !event.ShiftDown()) {
            if (wxButton* affirmative = UsableButton(&dialog, dialog.GetAffirmativeId())) {
                Click(affirmative);
                return true;
            }
        }
        break;
    default:
        break;
    }
    // Without Skip the key would end here and never reach the focused control.
    event.Skip();
    return false;
}

void qorDialog::OnCharHook(wxKeyEvent& event)
{
    ProcessDialogKey(*this, event);
}

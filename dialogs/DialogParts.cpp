/*
 * Holds the steps that option dialogs share around their own controls. A caller creates the window
 * first, then adds its controls and sizer, and fits the dialog last.
 */
#include "dialogs/DialogParts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

bool CreateOptionDialog(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style)
{
    // Added to the extra styles already set.
    dialog.SetExtraStyle(dialog.GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    return dialog.Create(parent, id, title, pos, size, style, "dialog");
}

void FitOptionDialog(wxDialog& dialog)
{
    // Needs the sizer in place; centring comes afterwards because it depends on the final size.
    dialog.GetSizer()->SetSizeHints(&dialog);
    dialog.Centre();
}

wxStdDialogButtonSizer* CreateButtonRow(wxDialog& dialog, bool withHelp)
{
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(&dialog, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, _("&Cancel")));
    if (withHelp)
        buttons->AddButton(new wxButton(&dialog, wxID_HELP, _("&Help")));
    // Arranges the buttons in the platform's order, so it must follow the last AddButton.
    buttons->Realize();
    return buttons;
}

void KeepCaretAtEndOnLeave(wxTextCtrl* field)
{
    field->Bind(wxEVT_KILL_FOCUS, [field](wxFocusEvent& event) {
        // Skip lets the control's own focus handling run.
        field->SetInsertionPointEnd();
        event.Skip();
    });
}

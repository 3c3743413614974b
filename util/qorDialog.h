#pragma once

// The base of the remote-access dialogs: Esc closes the dialog (or clicks
// its Cancel button), Enter presses its default button.

#include <wx/dialog.h>

// The dialogs' key rules. Escape, unless the escape identifier is wxID_NONE:
// with wxID_ANY a click on a shown, enabled Cancel button, else a close
// request that handlers may veto. Enter without modifiers: a click on the
// shown, enabled affirmative button. True when the key was consumed; any
// other key is skipped on to the toolkit.
bool ProcessDialogKey(wxDialog& dialog, wxKeyEvent& event);

class qorDialog : public wxDialog {
public:
    qorDialog() = default;
    qorDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE,
              const wxString& name = wxASCII_STR(wxDialogNameStr))
        : wxDialog(parent, id, title, pos, size, style, name)
    {
    }
    ~qorDialog() override = default;

    void OnCharHook(wxKeyEvent& event);

private:
    void OnSkip(wxEvent& event) { event.Skip(); }

    wxDECLARE_DYNAMIC_CLASS(qorDialog);
    wxDECLARE_EVENT_TABLE();
};

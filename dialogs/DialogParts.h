#pragma once

// The steps every option dialog of the setup panels shares around building
// its own controls, and the behaviour their fields share.

#include <wx/dialog.h>

class wxStdDialogButtonSizer;
class wxTextCtrl;

// Creates the dialog's window, its command events kept inside it.
bool CreateOptionDialog(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style);
// Fits the dialog to its sizer and centres it over its parent (or the screen).
void FitOptionDialog(wxDialog& dialog);
// The standard button row: "&OK", "&Cancel" and, when asked, "&Help".
wxStdDialogButtonSizer* CreateButtonRow(wxDialog& dialog, bool withHelp = false);
// A field the focus leaves puts its caret at the end of its text, so that a
// long number shows its last digits.
void KeepCaretAtEndOnLeave(wxTextCtrl* field);

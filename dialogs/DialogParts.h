#pragma once

// The steps every option dialog of the setup panels shares around building
// its own controls.

#include <wx/dialog.h>

class wxStdDialogButtonSizer;

// Creates the dialog's window, its command events kept inside it.
bool CreateOptionDialog(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& title,
                        const wxPoint& pos, const wxSize& size, long style);
// Fits the dialog to its sizer and centres it over its parent (or the screen).
void FitOptionDialog(wxDialog& dialog);
// The standard button row: "&OK", "&Cancel" and, when asked, "&Help".
wxStdDialogButtonSizer* CreateButtonRow(wxDialog& dialog, bool withHelp = false);

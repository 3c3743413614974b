#pragma once

// The folder picker of the search setup panels: the user picks an existing
// folder of the file system, starting at a folder the caller proposes.

#include <wx/string.h>

class wxWindow;

// What the picker asks of the user. The program uses the toolkit's folder
// chooser and message boxes; tests put a scripted user in their place.
class FolderPickerPrompts {
public:
    virtual ~FolderPickerPrompts() = default;
    // Shows the chooser at `initialFolder` (the default place when empty);
    // false when the user cancelled, otherwise the choice is in `chosen`.
    virtual bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& initialFolder,
                              wxString& chosen) = 0;
    virtual void ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) = 0;
};

// Replaces the prompts; null brings back the toolkit's dialogs.
void SetFolderPickerPrompts(FolderPickerPrompts* prompts);

// Modal. `result` takes the chosen folder; a cancel or a failure leaves it as
// it was. A choice that is no existing folder is refused with a warning and
// the chooser opens again.
void BrowseForFolder(wxWindow* parent, wxString& result, const wxString& title, const wxString& initialFolder);

#pragma once

// The steps the program's designed dialogs share when they create their
// window.

#include <functional>

#include <wx/dialog.h>

// Makes the dialog's window (name "dialog", command events kept inside it),
// builds its controls with `createControls`, sizes it to what its sizer needs
// as its minimum too, and centres it.
void CreateDialogWindow(wxDialog& dialog, wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos, const wxSize& size, long style, const std::function<void()>& createControls);

// Gives the dialog the program's smallest icon as its window icon.
void SetProgramIcon(wxDialog& dialog);

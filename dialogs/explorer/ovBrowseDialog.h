#pragma once

// "Select a file/folder": the folder tree of the program, its "File/Folder:"
// field and OK and Cancel. The chosen path is the tree's selection, empty
// once the dialog is cancelled or closed.

#include <wx/dialog.h>

#include "dialogs/explorer/ovBrowseFolderCtrl.h"

class FolderPickerPrompts;
class wxTextCtrl;

class ovBrowseDialog : public wxDialog, public BrowseFolderFields {
public:
    ovBrowseDialog(wxWindow* parent, const wxString& title, const wxString& initialPath);

    void SetFileFolderText(const wxString& text) override;
    void SetChosenPath(const wxString& path) override { m_chosenPath = path; }
    const wxString& GetChosenPath() const { return m_chosenPath; }
    ovBrowseFolderCtrl* GetFolderCtrl() const { return m_tree; }
    wxTextCtrl* GetFileFolderField() const { return m_fileFolder; }

private:
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);

    wxWindow* m_placeholder = nullptr;
    ovBrowseFolderCtrl* m_tree = nullptr;
    wxTextCtrl* m_fileFolder = nullptr;
    wxString m_chosenPath;

    wxDECLARE_EVENT_TABLE();
};

// The folder picker's prompts with this dialog as the chooser.
FolderPickerPrompts& BrowseDialogPrompts();

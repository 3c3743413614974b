/*
 * Runs a modal loop that asks for a folder until the user cancels, the choice comes back empty, or
 * it names an existing folder. Each prompt goes through Prompts(), which picks the installed
 * replacement or else the toolkit's dialogs.
 */
#include "util/FolderPicker.h"

#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

class ToolkitFolderPrompts : public FolderPickerPrompts {
public:
    bool ChooseFolder(wxWindow* parent, const wxString& title, const wxString& initialFolder,
                      wxString& chosen) override
    {
        // Only existing folders can be chosen, and the chooser offers no
        // button for making a new one.
        wxDirDialog dialog(parent, title, initialFolder, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        chosen = dialog.GetPath();
        return true;
    }

    void ShowMessage(wxWindow* parent, const wxString& text, const wxString& caption, long style) override
    {
        wxMessageBox(text, caption, style, parent);
    }
};

// Not owned here: whoever installs the prompts keeps them alive until they are replaced or reset
// with null.
FolderPickerPrompts* g_prompts = nullptr;

FolderPickerPrompts& Prompts()
{
    static ToolkitFolderPrompts toolkit;
    return g_prompts != nullptr ? *g_prompts : toolkit;
}

}  // namespace

void SetFolderPickerPrompts(FolderPickerPrompts* prompts)
{
    g_prompts = prompts;
}

void BrowseForFolder(wxWindow* parent, wxString& result, const wxString& title, const wxString& initialFolder)
{
    wxString proposal = initialFolder;
    // The proposal stays the same, so after a refused choice the chooser opens at the caller's
    // folder again.
    for (;;) {
        wxString chosen;
        if (!Prompts().ChooseFolder(parent, title, proposal, chosen))
            return;
        if (chosen.empty()) {
            Prompts().ShowMessage(nullptr, _("Failed to get directory"), "Message", wxOK | wxICON_ERROR);
            return;
        }
        if (wxFileName::DirExists(chosen)) {
            // Assigned only after the check, so the other ways out leave the caller's value alone.
            result = chosen;
            return;
        }
        Prompts().ShowMessage(parent, _("You have entered an invalid directory name."), _("Invalid Directory Name"),
                              wxOK | wxICON_WARNING);
    }
}

/*
 * Sends the theme manager's prompts to the toolkit's modal dialogs through one replaceable object.
 * Callers fetch it with GetThemeManagerDialogs at each use, and SetThemeManagerDialogs swaps it
 * for another.
 */
#include "QORThemes/dialogs/thememanagerdialogs.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>

#include "QORThemes/dialogs/dlgnewtheme.h"
#include "util/qorWriteFailureDialog.h"

namespace qorThemes {

namespace {

// The static is built on first use, so a default object exists even if none was ever set.
std::unique_ptr<ThemeManagerDialogs>& Installed()
{
    static std::unique_ptr<ThemeManagerDialogs> dialogs = std::make_unique<ThemeManagerDialogs>();
    return dialogs;
}

}  // namespace

int ThemeManagerDialogs::MessageBox(wxWindow* parent, const wxString& message, const wxString& caption, long style)
{
    return wxMessageBox(message, caption, style, parent);
}

void ThemeManagerDialogs::TellWriteFailure(wxWindow* parent, const wxString& text, const wxString& caption)
{
    ShowWriteFailure(parent, caption, text);
}

bool ThemeManagerDialogs::ChooseColour(wxWindow* parent, wxColourData& data)
{
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The caller's data changes only on OK; after a cancel it is as it was passed in.
    data = dialog.GetColourData();
    return true;
}

bool ThemeManagerDialogs::ChooseFont(wxWindow* parent, wxFontData& data)
{
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    data = dialog.GetFontData();
    return true;
}

wxString ThemeManagerDialogs::ChooseFile(wxWindow* parent, const wxString& title, const wxString& extension,
                                         const wxString& wildcard, int flags)
{
    // The result is an empty string when the user cancels.
    return wxFileSelector(title, wxString(), wxString(), extension, wildcard, flags, parent);
}

int ThemeManagerDialogs::RunNewTheme(dlgNewTheme& dialog)
{
    return dialog.ShowModal();
}

ThemeManagerDialogs& GetThemeManagerDialogs()
{
    return *Installed();
}

void SetThemeManagerDialogs(std::unique_ptr<ThemeManagerDialogs> dialogs)
{
    // Null brings back the default object. The previous one is destroyed here, so references
    // obtained earlier become invalid.
    Installed() = dialogs ? std::move(dialogs) : std::make_unique<ThemeManagerDialogs>();
}

}  // namespace qorThemes

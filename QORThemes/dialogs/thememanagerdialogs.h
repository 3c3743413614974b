#pragma once

// The modal windows the theme manager opens: message boxes, the colour,
// font and file choosers and the new-theme dialog. The toolkit's by default;
// tests put their own in.

#include <memory>

#include <wx/string.h>

class dlgNewTheme;
class wxColourData;
class wxFontData;
class wxWindow;

namespace qorThemes {

class ThemeManagerDialogs {
public:
    virtual ~ThemeManagerDialogs() = default;
    // wxMessageBox's answer (wxYES, wxNO, wxOK).
    virtual int MessageBox(wxWindow* parent, const wxString& message, const wxString& caption, long style);
    // A file not written, told in the form every failed write takes.
    virtual void TellWriteFailure(wxWindow* parent, const wxString& text, const wxString& caption);
    // True on OK; `data` then holds the chosen colour.
    virtual bool ChooseColour(wxWindow* parent, wxColourData& data);
    virtual bool ChooseFont(wxWindow* parent, wxFontData& data);
    // wxFileSelector's answer: the chosen path, empty when cancelled.
    virtual wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& extension,
                                const wxString& wildcard, int flags);
    // The dialog's end code.
    virtual int RunNewTheme(dlgNewTheme& dialog);
};

ThemeManagerDialogs& GetThemeManagerDialogs();
// Replaces the dialogs; null puts the toolkit's back.
void SetThemeManagerDialogs(std::unique_ptr<ThemeManagerDialogs> dialogs);

}  // namespace qorThemes

#pragma once

// Asks for the name of a new theme and the theme whose settings it copies.

#include <string>

#include <wx/dialog.h>

class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace qorThemes {
class Theme;
}

class dlgNewTheme : public wxDialog {
public:
    dlgNewTheme() = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    // The edited copy chosen as the base and the name; set by OK.
    qorThemes::Theme* GetSelectedExistingTheme() const { return m_selectedExistingTheme; }
    const std::string& GetNewThemeName() const { return m_newThemeName; }

    // What OK does, without ending the dialog: the end code, or 0 when the
    // name is taken and the dialog stays open.
    int Conclude();

    wxTextCtrl* GetNameField() const { return m_name; }
    wxChoice* GetBaseChoice() const { return m_base; }
    wxButton* GetOkButton() const { return m_ok; }
    // Why the name typed is refused; empty while it is not.
    wxStaticText* GetReasonLabel() const { return m_reason; }

    static void ShowThemeNameExistsMessage(wxWindow* parent);

private:
    void OnThemeNameChanged(wxCommandEvent& event);
    void OnButtonOk(wxCommandEvent& event);

    qorThemes::Theme* m_selectedExistingTheme = nullptr;
    std::string m_newThemeName;
    wxTextCtrl* m_name = nullptr;
    wxChoice* m_base = nullptr;
    wxStaticText* m_reason = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_EVENT_TABLE();
};

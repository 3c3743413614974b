/*
 * Runs a small modal form that gathers a name and a base theme and keeps both for the caller.
 * Create builds the controls, lists the library's edited themes and leaves OK disabled. Each
 * change of the name then checks it again and switches OK on or off. Pressing OK goes through
 * Conclude, which stores the choices and picks the end code, or keeps the form open when the name
 * is taken. Conclude reads the controls, so Create must have succeeded first.
 */
#include "QORThemes/dialogs/dlgnewtheme.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "QORThemes/dialogs/thememanagerdialogs.h"
#include "QORThemes/dialogs/thememanagermodel.h"
#include "QORThemes/theme_library.h"

namespace {

constexpr int kNameField = 10001;
constexpr int kBaseChoice = 10002;

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(dlgNewTheme, wxDialog)
    EVT_TEXT(kNameField, dlgNewTheme::OnThemeNameChanged)
    EVT_BUTTON(wxID_OK, dlgNewTheme::OnButtonOk)
wxEND_EVENT_TABLE()
// clang-format on

bool dlgNewTheme::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
{
    if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog"))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->AddStretchSpacer();
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Theme name:")), 0, wxALL, 5);
    m_name = new wxTextCtrl(this, kNameField, wxString(), wxDefaultPosition, wxSize(250, -1));
    sizer->Add(m_name, 0, wxALL | wxEXPAND, 5);
    // Why OK stays disabled for the name typed; the stretching spacers give
    // it room.
    m_reason = new wxStaticText(this, wxID_ANY, wxString());
    sizer->Add(m_reason, 0, wxLEFT | wxRIGHT | wxEXPAND, 5);
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Copy existing theme settings:")), 0, wxALL, 5);
    m_base = new wxChoice(this, kBaseChoice);
    sizer->Add(m_base, 0, wxALL | wxEXPAND, 5);
    sizer->AddStretchSpacer();
    auto* buttons = new wxStdDialogButtonSizer;
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    m_ok->SetDefault();
    buttons->AddButton(m_ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Cancel")));
    buttons->Realize();
    sizer->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
    SetSizer(sizer);
    sizer->SetSizeHints(this);
    CentreOnParent();

    // Each list item carries a bare pointer to an edited copy that its library entry owns, so the
    // pointers hold only while those copies live. Entries without an edited copy are left out.
    // With no library the list stays empty, and OK can then never be enabled.
    if (qorThemes::ThemeLibrary* library = qorThemes::ThemeLibrary::Get())
        for (auto& entry : *library)
            if (entry->editedTheme_)
                m_base->Append(wxString::FromUTF8(entry->name), static_cast<void*>(entry->editedTheme_.get()));
    if (m_base->GetCount() > 0)
        m_base->SetSelection(0);
    m_ok->Disable();
    return true;
}

void dlgNewTheme::OnThemeNameChanged(wxCommandEvent&)
{
    // A name becomes a file name: refuse what would leave the theme folder.
    const wxString name = m_name->GetValue();
    const bool valid = qorThemes::ThemeManagerModel::IsValidThemeName(name);
    // An empty field shows no reason, whatever the check says of it.
    m_reason->SetLabel(valid || name.empty() ? wxString()
                                             : _("A theme name cannot hold \"/\", \"\\\" or control characters."));
    // Wrap breaks the label now set, so it must follow SetLabel; Layout comes last because the
    // wrapped text may need more height.
    m_reason->Wrap(m_name->GetSize().x);
    Layout();
    m_ok->Enable(valid && m_base->GetSelection() != wxNOT_FOUND);
}

// The choices are stored before they are checked, so the getters can return a refused name after 0
// or wxID_CANCEL. Rely on them only after wxID_OK.
int dlgNewTheme::Conclude()
{
    const int selection = m_base->GetSelection();
    if (selection == wxNOT_FOUND)
        return wxID_CANCEL;
    m_selectedExistingTheme = static_cast<qorThemes::Theme*>(m_base->GetClientData(selection));
    m_newThemeName = m_name->GetValue().utf8_string();
    qorThemes::ThemeLibrary* library = qorThemes::ThemeLibrary::Get();
    if (library != nullptr && qorThemes::ThemeManagerModel::IsNameInUse(*library, m_newThemeName)) {
        ShowThemeNameExistsMessage(this);
        m_name->SelectAll();
        m_name->SetFocus();
        return 0;
    }
    // This method is public and can run without the button, so it repeats the checks that
    // otherwise decide whether OK is enabled.
    const bool ok = m_selectedExistingTheme != nullptr &&
                    qorThemes::ThemeManagerModel::IsValidThemeName(wxString::FromUTF8(m_newThemeName));
    return ok ? wxID_OK : wxID_CANCEL;
}

void dlgNewTheme::OnButtonOk(wxCommandEvent&)
{
    // Both end codes are nonzero, which leaves 0 free to mean that the dialog stays open.
    if (const int code = Conclude())
        EndModal(code);
}

void dlgNewTheme::ShowThemeNameExistsMessage(wxWindow* parent)
{
    qorThemes::GetThemeManagerDialogs().MessageBox(parent, "A theme with this name already exists.",
                                                   "Save Theme Changes", wxOK | wxCENTRE);
}

/*
 * Offers a check box and a read-only list of encodings, filled from the stored settings when the
 * controls are created and written back when OK is pressed. The list labels carry the encoding:
 * FindEncodingInLabel turns a label back into its id, both to preselect a row and to store the
 * chosen one.
 */
#include "dialogs/EncodingDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>

#include "config/ovConfig.h"
#include "dialogs/DialogParts.h"
#include "util/ovConverter/EncodingTable.h"

wxIMPLEMENT_DYNAMIC_CLASS(EncodingDialog, wxDialog);

EncodingDialog::EncodingDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                               const wxSize& size, long style)
{
    Create(parent, id, title, pos, size, style);
}

void EncodingDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_useEncoding = new wxCheckBox(this, 10966, _("Use the following encoding for searching file contents:"));
    top->Add(m_useEncoding, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(5);
    wxArrayString lines;
    BuildEncodingList(lines);
    m_encodings = new wxComboBox(this, 10967, wxString(), wxDefaultPosition, wxDefaultSize, lines, wxCB_READONLY);
    m_encodings->SetMinSize(wxSize(40, -1));
    row->Add(m_encodings, 1, wxEXPAND | wxALL, 5);
    top->Add(row, 0, wxEXPAND);
    wxStdDialogButtonSizer* buttons = CreateButtonRow(*this);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizer(top);

    const ovConfig* config = ovConfig::Get();
    m_useEncoding->SetValue(config->GetFWUseEncoding());
    m_encodings->Enable(config->GetFWUseEncoding());
    // A stored -1 names no encoding, so the default takes its place, for the preselection alone:
    // nothing is saved here. If no label yields the wanted id, the list stays without a selection.
    const int32_t wanted = config->GetFWFileEncoding() == -1 ? GetDefaultEncoding() : config->GetFWFileEncoding();
    for (size_t line = 0; line < lines.size(); ++line) {
        if (FindEncodingInLabel(lines[line]) == wanted) {
            m_encodings->SetSelection(line);
            break;
        }
    }

    m_useEncoding->Bind(wxEVT_CHECKBOX, &EncodingDialog::OnUseEncodingCheck, this);
    Bind(wxEVT_BUTTON, &EncodingDialog::OnOk, this, wxID_OK);
}

void EncodingDialog::OnUseEncodingCheck(wxCommandEvent& event)
{
    m_encodings->Enable(m_useEncoding->GetValue());
    event.Skip();
}

void EncodingDialog::OnOk(wxCommandEvent& event)
{
    ovConfig* config = ovConfig::Get();
    config->SetFWUseEncoding(m_useEncoding->GetValue());
    const wxString chosen = m_encodings->GetValue();
    // Nothing chosen stores the table's first row, the one without a name.
    config->SetFWFileEncoding(chosen.empty() ? GetEncodingTable()->id : FindEncodingInLabel(chosen));
    // Skipping lets wxDialog's own OK handling run, which closes the dialog; without it the window
    // would stay open.
    event.Skip();
}

/*
 * Builds and runs a modal notice with a picture, a message, a check box and two buttons. The
 * constructor stores the message and calls Create, which hands CreateControls to the shared window
 * helper as a callback. Either button goes through Finish, which ends the dialog with the matching
 * standard result, while the check box keeps its state for IsChecked to read afterwards.
 */
#include "dialogs/common/ovMessageDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "util/GlobalTexts.h"
#include "dialogs/common/DialogWindow.h"
#include "dialogs/common/InformationIcon.h"

wxIMPLEMENT_DYNAMIC_CLASS(ovMessageDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ovMessageDialog, wxDialog)
    EVT_BUTTON(ID_MESSAGE_DIALOG_OK, ovMessageDialog::OnOk)
    EVT_BUTTON(ID_MESSAGE_DIALOG_CANCEL, ovMessageDialog::OnCancel)
wxEND_EVENT_TABLE()
// clang-format on

ovMessageDialog::ovMessageDialog(wxWindow* parent, wxWindowID id, const wxString& message, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_message(message)
{
    // The message is already stored by the initializer list at this point, which matters because
    // CreateControls reads it for the label. A box made with the default constructor and a
    // separate Create shows an empty message.
    Create(parent, id, caption, pos, size, style);
}

bool ovMessageDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    CreateDialogWindow(*this, parent, id, caption, pos, size, style, [this] { CreateControls(); });
    SetProgramIcon(*this);
    return true;
}

bool ovMessageDialog::IsChecked() const
{
    // The pointer stays null until CreateControls has run, so a box that was never created counts
    // as unchecked.
    return m_check != nullptr && m_check->IsChecked();
}

void ovMessageDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* messageRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(messageRow, 0, wxALL, 5);
    auto* picture = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize, 0,
                                       "staticBitmap");
    messageRow->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, 5);
    auto* text = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                  "staticText");
    messageRow->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxEXPAND | wxALL, 5);
    m_check = new wxCheckBox(this, ID_MESSAGE_DIALOG_CHECK, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "check");
    m_check->SetValue(false);
    buttonRow->Add(m_check, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // An empty item with proportion 1 takes up the spare width, keeping the check box at the left
    // and pushing both buttons to the right.
    buttonRow->Add(0, 0, 1, wxEXPAND | wxALL, 5);
    m_ok = new wxButton(this, ID_MESSAGE_DIALOG_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                        wxDefaultValidator, "button");
    buttonRow->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, ID_MESSAGE_DIALOG_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
    buttonRow->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    picture->SetBitmap(InformationIconBitmap());
    // SetLabelText shows the message literally; with SetLabel an "&" in it would be taken as a
    // mnemonic mark and vanish.
    text->SetLabelText(m_message);
    m_check->SetLabel(wxGetTranslation(ovText::DoNotShowAgain));
}

void ovMessageDialog::OnOk(wxCommandEvent& event)
{
    Finish(wxID_OK, event);
}

void ovMessageDialog::OnCancel(wxCommandEvent& event)
{
    Finish(wxID_CANCEL, event);
}

// The buttons carry the dialog's own ids, which wxDialog's built-in button handling does not
// recognise, so the dialog has to be ended here with the standard result that callers compare
// against.
void ovMessageDialog::Finish(int result, wxCommandEvent& event)
{
    SetReturnCode(result);
    EndDialog(result);
    event.Skip();
}

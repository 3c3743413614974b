#pragma once

// The program's notice box: an information picture, a message, a check box
// "Do not show this message again", OK and Cancel. The caller shows it and
// then reads the button that ended it and the check box; storing the choice
// is the caller's business.

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;

enum {
    ID_MESSAGE_DIALOG_CHECK = 10939,
    ID_MESSAGE_DIALOG_OK = 10940,
    ID_MESSAGE_DIALOG_CANCEL = 10941,
};

class ovMessageDialog : public wxDialog {
public:
    ovMessageDialog() = default;
    ovMessageDialog(wxWindow* parent, wxWindowID id, const wxString& message, const wxString& caption,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE);
    ~ovMessageDialog() override = default;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    bool IsChecked() const;

private:
    void CreateControls();
    // OK and Cancel end the box with wxID_OK and wxID_CANCEL.
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void Finish(int result, wxCommandEvent& event);

    wxCheckBox* m_check = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;
    wxString m_message;

    wxDECLARE_DYNAMIC_CLASS(ovMessageDialog);
    wxDECLARE_EVENT_TABLE();
};

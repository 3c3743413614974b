#pragma once

// "Set encoding": whether find-in-files reads file contents in one chosen
// encoding, and which ("Find What/FWUseEncoding", "Find What/FWFileEncoding",
// written on OK only).

#include "dialogs/OptionDialog.h"

class wxCheckBox;
class wxComboBox;

class EncodingDialog : public OptionDialog<wxDialog> {
public:
    EncodingDialog() = default;
    EncodingDialog(wxWindow* parent, wxWindowID id = 10023, const wxString& title = _("Set encoding"),
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                   long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX);

private:
    void CreateControls() override;
    void OnUseEncodingCheck(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxCheckBox* m_useEncoding = nullptr;
    wxComboBox* m_encodings = nullptr;

    wxDECLARE_DYNAMIC_CLASS(EncodingDialog);
};

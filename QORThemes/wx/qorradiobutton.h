#pragma once

// The themed radio button of the setup panels and dialogs: painted by the
// program in every theme; checking one clears the others of its group.

#include <wx/radiobut.h>

#include "QORThemes/wx/paintedmarkcontrol.h"

namespace qorThemes {

class qorRadioButton : public PaintedMarkControl<wxRadioButton, ThemePropertyRadioButton> {
public:
    qorRadioButton() = default;
    qorRadioButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // Checking clears the other buttons of the group among the parent's
    // children: from the last button with wxRB_GROUP at or before this one
    // (else the first child) up to the next button that starts a group.
    void SetValue(bool value) override;
    bool GetValue() const override { return m_checked; }

protected:
    void Activate() override;
    void Paint(wxDC& dc, const MarkControlFace& face) override;
    bool IsRadio() const override { return true; }

private:
    bool m_checked = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorRadioButton);
};

}  // namespace qorThemes

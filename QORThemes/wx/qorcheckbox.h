#pragma once

// The themed check box of the setup panels and dialogs: painted by the
// program in every theme (black on white under the desktop's colours).

#include <wx/checkbox.h>

#include "QORThemes/wx/paintedmarkcontrol.h"

namespace qorThemes {

class qorCheckBox : public PaintedMarkControl<wxCheckBox, ThemePropertyCheckbox> {
public:
    qorCheckBox() = default;
    qorCheckBox(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    void SetValue(bool value) override;
    bool GetValue() const override { return m_state == wxCHK_CHECKED; }

protected:
    void DoSet3StateValue(wxCheckBoxState state) override;
    wxCheckBoxState DoGet3StateValue() const override { return m_state; }
    void Activate() override;
    void Paint(wxDC& dc, const MarkControlFace& face) override;
    bool IsRadio() const override { return false; }

private:
    wxCheckBoxState m_state = wxCHK_UNCHECKED;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorCheckBox);
};

}  // namespace qorThemes

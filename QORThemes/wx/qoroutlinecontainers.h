#pragma once

// Themed panels that draw an outline around the text field or combo box they
// own; handlers reach the inner control through the accessor. The inner
// control carries the style given to the container.

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "QORThemes/wx/qorpanel.h"

namespace qorThemes {

class qorTextCtrlOutlineContainer : public qorPanel {
public:
    qorTextCtrlOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = 0);
    wxTextCtrl* GetTextCtrl() const { return m_text; }

private:
    wxTextCtrl* m_text = nullptr;
};

class qorComboBoxOutlineContainer : public qorPanel {
public:
    qorComboBoxOutlineContainer(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = 0);
    wxComboBox* GetComboBox() const { return m_combo; }

private:
    wxComboBox* m_combo = nullptr;
};

// Places the inner control in the container with a one-pixel outline.
void FrameInnerControl(wxWindow* container, wxWindow* inner);

}  // namespace qorThemes

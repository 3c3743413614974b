#pragma once

// The themed text field of the setup panels: the desktop's entry in the
// theme's field colours (a read-only field on a blended background), with
// our scroll bars when it has several lines. The panels hold it in a
// qorTextCtrlOutlineContainer, which its focus changes repaint.

#include <wx/textctrl.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/fieldcolors.h"

namespace qorThemes {

class qorTextCtrl : public wxTextCtrl, public ThemableControl {
public:
    qorTextCtrl();
    qorTextCtrl(int themeStyle, wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);
    ~qorTextCtrl() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }
    const ThemePropertyTextCtrl& GetProperty() const { return m_property; }

    bool Enable(bool enable = true) override;
    void SetEditable(bool editable) override;

    // The colours the field shows in its state.
    FieldColors GetFieldColors() const;
    // Gives the field those colours again, once a colour of the caller's own
    // (a hint's grey) is to give way to the typed text's.
    void Recolour();

    void SetOutlineContainer(wxWindow* container) { m_container = container; }
    wxWindow* GetOutlineContainer() const { return m_container; }

private:
    ThemePropertyTextCtrl m_property;
    wxWindow* m_container = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorTextCtrl);
};

}  // namespace qorThemes

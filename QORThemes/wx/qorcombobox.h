#pragma once

// The themed combo box of the setup panels, on the toolkit's generic
// owner-drawn combo box: its field and list in the theme's field colours,
// its button painted with the theme's arrows. The panels hold it in a
// qorComboBoxOutlineContainer, which its focus changes repaint.

#include <wx/odcombo.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/wx/fieldcolors.h"

namespace qorThemes {

class qorComboBox : public wxOwnerDrawnComboBox, public ThemableControl {
public:
    qorComboBox();
    qorComboBox(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, int n = 0,
                const wxString choices[] = nullptr, long style = 0);
    ~qorComboBox() override;

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }
    const ThemePropertyComboBox& GetProperty() const { return m_property; }

    bool Enable(bool enable = true) override;

    // The colours the field and the list show in the box's state.
    FieldColors GetFieldColors() const;

    void SetOutlineContainer(wxWindow* container) { m_container = container; }
    wxWindow* GetOutlineContainer() const { return m_container; }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    // Never narrower than its button and a little field.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void Recolour();

    ThemePropertyComboBox m_property;
    wxWindow* m_container = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorComboBox);
};

}  // namespace qorThemes

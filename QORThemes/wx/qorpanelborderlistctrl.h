#pragma once

// A themed panel that frames the list control placed in it with one pixel,
// in the focus colour while that list has the focus.

#include <wx/panel.h>

#include "QORThemes/themablecontrol.h"

namespace qorThemes {

class qorPanelBorderListCtrl : public wxPanel, public ThemableControl {
public:
    qorPanelBorderListCtrl() = default;
    qorPanelBorderListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // The destroy event must reach the control while it is whole.
    ~qorPanelBorderListCtrl() override { SendDestroyEvent(); }

    void OnThemeChanged() override;
    ThemeProperty* GetThemeProperty() override { return &m_property; }

    // Puts the list (a child of this panel) inside the frame.
    void SetListCtrl(wxWindow* list);
    wxWindow* GetListCtrl() const { return m_list; }

    // The frame's colour: the focus colour when the panel's only child has
    // the focus.
    wxColour GetFrameColour() const;

private:
    void OnPaint(wxPaintEvent& event);

    ThemePropertyListCtrl m_property;
    wxWindow* m_list = nullptr;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(qorPanelBorderListCtrl);
};

}  // namespace qorThemes

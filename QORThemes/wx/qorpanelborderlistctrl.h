#pragma once

// A themed panel that frames the list control placed in it.

#include "QORThemes/wx/qorpanel.h"

namespace qorThemes {

class qorPanelBorderListCtrl : public qorPanel {
public:
    qorPanelBorderListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)
        : qorPanel(parent, id, pos, size, style)
    {
    }

    // Puts the list (a child of this panel) inside the frame.
    void SetListCtrl(wxWindow* list);
    wxWindow* GetListCtrl() const { return m_list; }

private:
    wxWindow* m_list = nullptr;
};

}  // namespace qorThemes

#include "QORThemes/wx/qormaintoolbar.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorMainToolBar, wxToolBar);

qorMainToolBar::qorMainToolBar() : ThemableControl(0), m_property(0)
{
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == this)
            UnregisterControl();
        event.Skip();
    });
}

}  // namespace qorThemes

/*
 * Gives one style number to both the themable base and the gauge's property, and ties the
 * control's unregistering to its window's destruction.
 */
#include "QORThemes/wx/qorgauge.h"

#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorGauge, wxGauge);

qorGauge::qorGauge(int themeStyle, wxWindow* parent, wxWindowID id, int range, const wxPoint& pos,
                   const wxSize& size, long style)
    : wxGauge(parent, id, range, pos, size, style, wxDefaultValidator, "gauge"), ThemableControl(themeStyle),
      m_property(themeStyle)
{
    BindUnregisterOnDestroy(this, this);
}

}  // namespace qorThemes

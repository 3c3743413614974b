/*
 * Switches the queue between the theme's background and font and the ones it had itself. The full
 * constructor applies the theme at once through the same method that later switches call, while
 * the default one only ties unregistering to destruction.
 */
#include "QORThemes/wx/qornetqueuecontrol.h"

#include "QORThemes/theme_library.h"
#include "QORThemes/wx/themedhandlers.h"
#include "QORThemes/wx/themedrawing.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorNetQueueControl, NetQueueControl);

qorNetQueueControl::qorNetQueueControl()
{
    BindUnregisterOnDestroy(this, this);
}

// The property starts with style 0; theme switches update it with the
// control's own style.
qorNetQueueControl::qorNetQueueControl(int themeStyle, qor::ControlsObjectFactory* factory,
                                       qor::NetworkManager* manager, wxWindow* parent, wxWindowID id,
                                       const wxPoint& pos, const wxSize& size, long style)
    : NetQueueControl(factory, manager, parent, id, pos, size, style), ThemableControl(themeStyle), m_property(0)
{
    BindUnregisterOnDestroy(this, this);
    OnThemeChanged();
}

qorNetQueueControl::~qorNetQueueControl()
{
    SendDestroyEvent();
}

void qorNetQueueControl::OnThemeChanged()
{
    // Keeping the look comes before the setters below, so that the first call meets the control's
    // own font and background rather than the theme's.
    m_native.Keep(*this);
    if (IsSystemColorThemeActive()) {
        m_native.RestoreFont(*this);
        m_native.RestoreBackground(*this);
        return;
    }
    SetBackgroundColour(ToWxColour(m_property.background));
    SetFont(MakeFont(m_property.font));
}

}  // namespace qorThemes

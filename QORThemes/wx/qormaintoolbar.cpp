/*
 * Starts the toolbar with style 0 and ties its unregistering to its window's destruction.
 */
#include "QORThemes/wx/qormaintoolbar.h"

#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorMainToolBar, wxToolBar);

qorMainToolBar::qorMainToolBar() : ThemableControl(0), m_property(0)
{
    BindUnregisterOnDestroy(this, this);
}

}  // namespace qorThemes

/*
 * Binds the handler that unregisters the scroll bar when its window is destroyed.
 */
#include "QORThemes/wx/qorscrollbar.h"

#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorScrollBar, wxScrollBar);

qorScrollBar::qorScrollBar()
{
    BindUnregisterOnDestroy(this, this);
}

}  // namespace qorThemes

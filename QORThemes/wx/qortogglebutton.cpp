/*
 * Makes the toggle button creatable by class name and sends its destroy event before the derived
 * part is gone.
 */
#include "QORThemes/wx/qortogglebutton.h"

#include "QORThemes/wx/themedhandlers.h"

namespace qorThemes {

wxIMPLEMENT_DYNAMIC_CLASS(qorToggleButton, wxToggleButton);

qorToggleButton::qorToggleButton()
{
    BindUnregisterOnDestroy(this, this);
}

qorToggleButton::~qorToggleButton()
{
    SendDestroyEvent();
}

}  // namespace qorThemes

/*
 * Shared event handlers that steer the toolkit through Skip: a skipped event goes on to further
 * handlers, an unskipped one ends here.
 */
#include "QORThemes/wx/themedhandlers.h"

#include <wx/window.h>

#include "QORThemes/themablecontrol.h"
#include "QORThemes/theme_library.h"

namespace qorThemes {

void BindUnregisterOnDestroy(wxWindow* window, ThemableControl* control)
{
    window->Bind(wxEVT_DESTROY, [window, control](wxWindowDestroyEvent& event) {
        // Destroy events climb from children to parents, so a child's end arrives here too.
        if (event.GetEventObject() == window)
            control->UnregisterControl();
        event.Skip();
    });
}

void EraseBackgroundThemeDependent(wxEraseEvent& event)
{
    if (IsSystemColorThemeActive())
        event.Skip();
}

void EraseBackgroundNever(wxEraseEvent& /*event*/) {}

}  // namespace qorThemes

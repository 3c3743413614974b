#include "tests/support/PlacedWindow.h"

#include <wx/toplevel.h>

#include "tests/support/Screenshot.h"

namespace olvex::test {

bool ShowPlaced(wxTopLevelWindow* window)
{
    window->Show();
    // The focus comes last, once the window is mapped where the manager put
    // it; a place seen on three turns in a row is no longer being changed.
    wxRect last;
    int sameTurns = 0;
    return PumpWindowsUntil(
        [&] {
            const wxRect now = window->GetScreenRect();
            sameTurns = now == last ? sameTurns + 1 : 0;
            last = now;
            return window->IsShownOnScreen() && window->IsActive() && sameTurns >= 2;
        },
        20000);
}

}  // namespace olvex::test

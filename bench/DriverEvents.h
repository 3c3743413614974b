#pragma once

#include <wx/app.h>
#include <wx/utils.h>

namespace olvex::bench {

// Handles the events that have arrived until `done` holds, pausing while
// none wait so that the search threads keep the processor.
template <class Done>
void PumpUntil(Done done)
{
    while (!done()) {
        if (!wxTheApp->HasPendingEvents())
            wxMilliSleep(1);
        wxTheApp->ProcessPendingEvents();
    }
}

}  // namespace olvex::bench

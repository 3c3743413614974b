#pragma once

// The print preview windows open in the program.

#include <wx/print.h>
#include <wx/toplevel.h>

#include "tests/support/Screenshot.h"

namespace olvex::test {

inline int CountPreviewFrames()
{
    int count = 0;
    for (wxWindow* window : wxTopLevelWindows)
        count += dynamic_cast<wxPreviewFrame*>(window) != nullptr && !window->IsBeingDeleted();
    return count;
}

// Closes them as the user does: each preview ends its own modal state.
inline void ClosePreviewFrames()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window) != nullptr && !window->IsBeingDeleted())
            window->Close(true);
    PumpWindowsUntil([] { return CountPreviewFrames() == 0; }, 2000);
}

}  // namespace olvex::test

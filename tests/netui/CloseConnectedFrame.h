#pragma once

// Closes a main frame whose remote accounts may still be connected, as a
// user who answers Yes to the question whether to stop the connections, and
// waits until every window is gone.

#include <memory>

#include <wx/toplevel.h>

#include "app/frame/FrameDialogs.h"
#include "app/frame/main.h"
#include "tests/support/Screenshot.h"

namespace olvex::test {

inline void CloseConnectedFrame(ovMain* frame)
{
    class StopConnections : public FrameDialogs {
    public:
        int MessageBox(const wxString&, const wxString&, long) override { return wxYES; }
        wxString AskSavePath(const wxString&) override { return wxString(); }
    };
    frame->SetDialogs(std::make_unique<StopConnections>());
    frame->Close(true);
    PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
}

}  // namespace olvex::test

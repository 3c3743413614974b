#pragma once

#include <cstdint>

#include <wx/event.h>
#include <wx/string.h>

#include "Net/manager/NetEventRoutes.h"

class wxWindow;

namespace qor {

// The main frame's settings for the network manager, copied at construction;
// the manager writes the remote windows' state back into its copy, which the
// frame reads again at close (GetConfig). The pictures of the remote windows
// are the window host's.
struct NetManagerConfig {
    wxString accountStoreLocator;     // handed to CreateAccountStore for every load and save
    wxEvtHandler* listener = nullptr; // registered at construction for listenerIds
    NetEventIdSet listenerIds;
    wxWindow* parentWindow = nullptr; // of the remote dialogs and the prompts; never touched headless
    int32_t flags = 0;                // bit 0: transfer notices do not bring up the transfer queue

    // The remote browser's state.
    wxString browserAccountId;
    int32_t browserOption = 0;
    bool browserCheck1 = false;
    bool browserCheck2 = false;
    bool browserSidePanelHidden = false;
    // The remote file dialog's state.
    wxString fileDialogAccountId;
    int32_t fileDialogOption = 0;
    bool fileDialogCheck1 = false;
    bool fileDialogCheck2 = false;
};

}  // namespace qor

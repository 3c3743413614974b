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

    // The remembered choices of the remote browser and the remote file
    // dialog, read from the "Remote Settings" keys and written back at close.
    bool browserSortRemoteListing = false;
    bool dialogSortRemoteListing = false;
    int32_t browserRemoteSortType = 0;
    int32_t unsetInteger = 0;  // the manager's own; the frame leaves it
    int32_t dialogSortType = 0;
    bool browserHideRemoteFolders = false;
    bool dialogHideRemoteFolders = false;
    bool dialogCloseAfterTransfer = false;
    bool collapseRemoteTree = false;
    wxString browserLastAccount;
    wxString dialogLastAccount;
};

}  // namespace qor

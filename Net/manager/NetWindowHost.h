#pragma once

#include <cstdint>

#include <wx/string.h>

#include "Net/NetManager.h"
#include "Net/manager/NetManagerConfig.h"

class wxWindow;

namespace qor {

class NetworkManager;

// The option flag of a NetCommandInfo that runs the remote file dialog modally.
constexpr int32_t NetFileDialogModal = 0x08;

// The remote windows of the network manager: the account manager, the
// remote browser, the remote file dialog, the transfer queue with its
// control, the remote tree and the controls factory and image list they draw
// with. The windows' library implements it; the manager runs headless
// without one, and then every Show answers false. Called on the main thread
// under the manager's lock.
class NetWindowHost {
public:
    virtual ~NetWindowHost() = default;

    virtual bool ShowAccountManager(NetworkManager& manager, wxWindow* parent, const wxString& accountId,
                                    bool modal) = 0;
    virtual bool ShowBrowser(NetworkManager& manager, wxWindow* parent) = 0;
    // A modal dialog answers the chosen account id and remote URL (empty when
    // cancelled) and stores its state into `config` before it goes. The modal
    // run takes place without the manager's lock.
    virtual bool ShowFileDialog(NetworkManager& manager, wxWindow* parent, const NetCommandInfo& setup,
                                wxString& accountId, wxString& url, NetManagerConfig& config) = 0;
    virtual bool ShowTransferQueue(NetworkManager& manager, wxWindow* parent) = 0;
    // The transfer queue control, null while there is none.
    virtual wxEvtHandler* GetQueueControl() = 0;
    // The window a password prompt for `registrantId` belongs to: the file
    // dialog's or the browser's own requests get that window; null otherwise.
    virtual wxWindow* GetPromptParent(const wxString& registrantId) = 0;
    // The registrant id of the remote tree, empty while there is none.
    virtual wxString GetTreeRegistrantId() = 0;
    // Whether the Shift key is held down now.
    virtual bool IsShiftDown() = 0;
    // Stores the open windows' state into `config`, unregisters and destroys them.
    virtual void CloseWindows(NetworkManager& manager, NetManagerConfig& config) = 0;
};

}  // namespace qor

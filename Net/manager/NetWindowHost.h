#pragma once

#include <cstdint>

#include <wx/string.h>

#include "Net/NetManager.h"
#include "Net/manager/NetManagerConfig.h"

class NetQueueControl;
class NetTreeControl;
class wxImageList;
class wxMenu;
class wxWindow;

namespace qor {

class NetworkManager;
struct NetFileItem;

// Called while the remote tree builds a node's context menu; what it adds
// comes first. Its commands (ids 29000 to 29100) go to the tree's parent.
using NetTreeMenuHook = void (*)(NetFileItem* item, wxMenu* menu, void* data);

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
    // Shows the browser listing `folder` of the account, its entry `name` selected.
    virtual bool ShowBrowserAt(NetworkManager& manager, wxWindow* parent, const wxString& /*accountId*/,
                               const wxString& /*folder*/, const wxString& /*name*/)
    {
        return ShowBrowser(manager, parent);
    }
    // A modal dialog answers the chosen account id and remote URL (empty when
    // cancelled) and stores its state into `config` before it goes. The modal
    // run takes place without the manager's lock.
    virtual bool ShowFileDialog(NetworkManager& manager, wxWindow* parent, const NetCommandInfo& setup,
                                wxString& accountId, wxString& url, NetManagerConfig& config) = 0;
    virtual bool ShowTransferQueue(NetworkManager& manager, wxWindow* parent) = 0;
    // Makes the transfer queue window hidden, when there is none yet, so
    // that it lists every transfer from the first one on.
    virtual void MakeTransferQueue(NetworkManager& /*manager*/, wxWindow* /*parent*/) {}
    // The one transfer queue control, made in `parent` on the first call and
    // registered for the transfer notices; null without windows.
    virtual NetQueueControl* CreateQueueControl(NetworkManager& /*manager*/, wxWindow* /*parent*/) { return nullptr; }
    // The transfer queue control, null while there is none.
    virtual wxEvtHandler* GetQueueControl() = 0;
    // The window a password prompt for `registrantId` belongs to: the file
    // dialog's or the browser's own requests get that window; null otherwise.
    virtual wxWindow* GetPromptParent(const wxString& registrantId) = 0;
    // The registrant id of the remote tree, empty while there is none.
    virtual wxString GetTreeRegistrantId() = 0;
    // The one remote tree: made under `parent` and registered for its results
    // on the first call; every call sets its menu hook and options.
    virtual NetTreeControl* CreateTreeControl(NetworkManager& manager, wxWindow* parent, int32_t options,
                                              NetTreeMenuHook hook, void* hookData) = 0;
    // The 16 x 16 pictures of remote items (indexes 0 to 15 fixed), and the
    // index of a file extension's icon, appended to them on first use.
    virtual wxImageList* GetImageList() = 0;
    virtual int32_t GetFileIconIndex(const wxString& extension) = 0;
    // Whether the Shift key is held down now.
    virtual bool IsShiftDown() = 0;
    // Stores the open windows' state into `config`, unregisters and destroys them.
    virtual void CloseWindows(NetworkManager& manager, NetManagerConfig& config) = 0;
};

}  // namespace qor

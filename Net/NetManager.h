#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/string.h>

#include "Net/NetEvent.h"

class wxWindow;

namespace qor {

// A request for the remote file dialog: which action buttons it shows, how it
// behaves, and the requester's context that travels with a modeless result.
struct NetCommandInfo {
    // Bit 0x01 shows the open button with OpenLabel, 0x02 lets it be enabled;
    // 0x04/0x08, 0x10/0x20 and 0x40/0x80 the same for the three extra buttons.
    int ButtonFlags = 0;
    // 0x02 picks any file or folder, 0x04 folders and archives; 0x08 runs the
    // dialog modally; 0x10 allows one selected row; 0x20 hides the gauge.
    int OptionFlags = 0;
    wxString OpenLabel;
    wxString FirstLabel;
    wxString SecondLabel;
    wxString ThirdLabel;
    NetCommandContext Context;
};

// What the searches ask of the network manager: folder-index builds of remote
// search paths, their cancellation, and the account lookups that map local
// copies back to their servers. Results come back as qorEVT_NET_COMMAND
// events to the listeners registered for their ids. Called on the main thread
// except SplitRemotePath, which the find thread may call.
class NetManager {
public:
    virtual ~NetManager() = default;

    // The id that the results of the manager's own requests carry as registrant.
    virtual wxString GetManagerId() const = 0;

    // `handler` receives a copy of every result whose id is in `ids`.
    virtual void AddListener(wxEvtHandler* handler, const std::vector<int>& ids) = 0;
    virtual void RemoveListener(wxEvtHandler* handler) = 0;

    // Queues a build of the remote folder's index into destFolder + "/" +
    // requestId on the account's thread; false when it cannot be queued. The
    // result arrives as NET_EVENT_INDEX_BUILT carrying `requestId`.
    virtual bool BuildFolderIndex(const wxString& destFolder, const wxString& remotePath, const wxString& accountId,
                                  bool recursive, const wxString& requestId, const NetCommandContext& context) = 0;
    virtual bool BuildFolderIndexDefault(const wxString& destFolder, const wxString& remotePath,
                                         const wxString& accountId, const wxString& requestId,
                                         const NetCommandContext& context) = 0;
    virtual void CancelRequest(const wxString& requestId) = 0;

    // The URL of the account's server (address and port) with `path`.
    virtual wxString GetAccountURL(const wxString& accountId, const wxString& path) = 0;
    // Appends the folder names of `remotePath` by the account's server type;
    // false for an unknown account or a server type not split this way.
    virtual bool SplitRemotePath(const wxString& accountId, const wxString& remotePath, wxArrayString& names) = 0;

    // What the search path lists ask. A manager without remote accounts or
    // a remote file dialog keeps these answers: no account, no choice.
    // The id of the account whose server serves the ftp://, ftps:// or
    // sftp:// address; empty when none does.
    virtual wxString FindAccountIdForURL(const wxString& /*url*/) { return wxString(); }
    // "QORNET::" + accountId + "::" + the account's address of `path`, with
    // the account's user name in it.
    virtual wxString MakeQualifiedPath(const wxString& accountId, const wxString& path)
    {
        return "QORNET::" + accountId + "::" + GetAccountURL(accountId, path);
    }
    // Runs the remote file dialog; what a modal run chose is then read with
    // GetLastChosenAccountId and GetLastChosenPath, the account and the URL
    // (both empty after a cancel). False when there is no dialog to show.
    virtual bool ShowFileDialog(wxWindow* /*parent*/, const NetCommandInfo& /*info*/) { return false; }
    virtual wxString GetLastChosenAccountId() const { return wxString(); }
    virtual wxString GetLastChosenPath() const { return wxString(); }
    // What the duplicates window does to remote files. The delete and rename
    // answer false when they cannot be queued; their results arrive as
    // NET_EVENT 13007 and 13012 carrying `requestId`.
    virtual bool DeleteRemoteFile(const wxString& remotePath, const wxString& accountId, const wxString& requestId,
                                  const NetCommandContext& context) = 0;
    virtual bool RenameRemoteFile(const wxString& remotePath, const wxString& newRemotePath,
                                  const wxString& accountId, const wxString& requestId,
                                  const NetCommandContext& context) = 0;
    virtual wxString ComposeRemotePath(const wxString& accountId, const wxString& folder, const wxString& name,
                                       bool asFolder) = 0;
    virtual void SplitFolderAndName(const wxString& accountId, const wxString& fullPath, wxString& folder,
                                    wxString& name) = 0;
    virtual bool ShowBrowser(wxWindow* parent) = 0;
};

}  // namespace qor

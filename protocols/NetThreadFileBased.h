#pragma once

#include <memory>
#include <vector>

#include "protocols/NetProtocolFactory.h"
#include "protocols/NetProtocolFileBased.h"
#include "protocols/NetThread.h"

namespace qor {

// The id of the result event of a command: the code's own id (a folder change
// and an open both 13013), 13002 for every code without one.
int NetThreadResultEventId(int commandCode);

// The network thread of the file protocols: one queue operation per remote
// operation, each answering true once queued, and the executor that turns a
// command into one protocol call and exactly one result event.
class NetThreadFileBased : public NetThread {
public:
    NetThreadFileBased(std::unique_ptr<NetProtocolFileBased> protocol, wxEvtHandler* owner,
                       wxThreadKind kind = wxTHREAD_DETACHED);
    ~NetThreadFileBased() override;

    void ExecuteCommand(NET_THREAD_COMMAND_PARAMS* command) override;
    NetProtocolFileBased* GetProtocol() override;

    bool QueueOpen(const wxString& text, const wxString& registrantId, const wxString& requestId);
    bool QueueDisconnect(const wxString& registrantId, const wxString& requestId);
    bool QueueConnect(const wxString& registrantId, const wxString& requestId);
    bool QueueConnectOnly7(const wxString& path, wxString text, const wxString& registrantId,
                           const wxString& requestId, const NetCommandContext& context);
    bool QueueConnectOnly8(const wxString& path, wxString text, const wxString& registrantId,
                           const wxString& requestId);
    // Posts the queued notice (13022) before the command can run.
    bool QueueDownload(const wxString& remoteFolder, const wxString& name, wxString localPath,
                       const wxString& registrantId, const wxString& requestId, const NetCommandContext& context);
    // No remote work: reports 13022 now and 13025 when the thread reaches it.
    bool QueueTransferMarker(const wxString& remoteFolder, const wxString& name, const wxString& registrantId,
                             const wxString& requestId, const wxString& unusedPath,
                             const NetCommandContext& unusedContext);
    bool QueueUpload(const wxString& remotePath, const wxString& localPath, const wxString& registrantId,
                     const wxString& requestId, const NetCommandContext& context);
    bool QueueDelete(const wxString& path, const wxString& registrantId, const wxString& requestId,
                     const NetCommandContext& context);
    bool QueueCreateFile(const wxString& path, const wxString& registrantId, const wxString& requestId);
    bool QueueMakeDir(const wxString& path, const wxString& registrantId, const wxString& requestId);
    bool QueueRename(const wxString& oldPath, const wxString& newPath, const wxString& registrantId,
                     const wxString& requestId, const NetCommandContext& context);
    bool QueueConnectOnly16(const wxString& path, void* unused, const wxString& registrantId,
                            const wxString& requestId);
    bool QueueChangeDir(const wxString& folder, const wxString& name, const wxString& filterText,
                        const wxString& registrantId, const wxString& requestId, bool initialFolder,
                        int checksumMode, int checksumKinds, const NetCommandContext& context);
    bool QueueOpenItem(const wxString& remoteFolder, const wxString& name, wxString localPath, bool noDownload,
                       const wxString& registrantId, const wxString& requestId);
    bool QueueUploadFolder(const wxString& remoteFolder, const wxString& localFolder,
                           const std::vector<NetFileItem>& items, const wxString& registrantId,
                           const wxString& requestId, const NetCommandContext& context);
    bool QueueBuildFolderIndex(const wxString& remoteFolder, const wxString& localRoot,
                               const std::vector<NetFileItem>& items, bool recursive, const wxString& registrantId,
                               const wxString& requestId, const NetCommandContext& context);
    bool QueueDeleteFolder(const wxString& remoteFolder, const std::vector<NetFileItem>& items, bool recursive,
                           const wxString& registrantId, const wxString& requestId,
                           const NetCommandContext& context);
    bool QueueQueryFeatures(const wxString& registrantId, const wxString& requestId);

private:
    std::unique_ptr<NET_THREAD_FILE_COMMAND_PARAMS> NewCommand(int code, const wxString& registrantId,
                                                                const wxString& requestId) const;
    bool Enqueue(std::unique_ptr<NET_THREAD_FILE_COMMAND_PARAMS> command);
    void PostQueuedNotice(const NET_THREAD_FILE_COMMAND_PARAMS& command);
    // The protocol call of `command`; false for codes without one.
    bool CallProtocol(NET_THREAD_FILE_COMMAND_PARAMS& command);
    NetEventData* MakeResult(const NET_THREAD_FILE_COMMAND_PARAMS& command, bool result);
};

// Makes the thread of an account, not yet running, with the protocol that
// `makeProtocol` gives; null for an account without a file protocol (S3,
// Google Docs, WebDAV) or when its protocol cannot be made. The thread is
// detached unless `kind` says joinable; the caller owns it until it runs.
NetThreadFileBased* CreateNetThreadForAccount(const NetAccountProperties& properties, wxEvtHandler* owner,
                                              const NetProtocolMaker& makeProtocol = CreateNetProtocol,
                                              wxThreadKind kind = wxTHREAD_DETACHED);

}  // namespace qor

/*
 * Turns file-transfer requests into queued commands and their outcomes into events. A Queue method
 * fills a command on the caller's thread and hands it to the queue of the base class; the worker
 * later passes it to ExecuteCommand, which prepares the protocol, lets CallProtocol pick the
 * operation and posts what MakeResult gathers. The protocol keeps the state of its last operation,
 * so the result must be built before the next command starts. CreateNetThreadForAccount builds the
 * protocol and the thread that owns it.
 */
#include "protocols/NetThreadFileBased.h"

#include <exception>
#include <new>
#include <utility>

#include <wx/intl.h>

#include "Net/NetEvent.h"
#include "protocols/RemotePathComposition.h"
#include "util/LogRecord.h"

namespace qor {

// Maps a command code to the id of its result event. Opening and changing a folder share 13013, so
// a handler that must tell them apart needs the CommandCode in the event data. NET_CMD_CONNECT has
// no case of its own and gets 13002 from the default, as would a code that is not listed.
int NetThreadResultEventId(int commandCode)
{
    switch (commandCode) {
    case NET_CMD_QUERY_FEATURES: return 13027;
    case NET_CMD_OPEN: return 13013;
    case NET_CMD_DISCONNECT: return 13001;
    case NET_CMD_CONNECT_ONLY_7: return 13003;
    case NET_CMD_CONNECT_ONLY_8: return 13004;
    case NET_CMD_DOWNLOAD: return 13005;
    case NET_CMD_UPLOAD: return 13006;
    case NET_CMD_DELETE: return 13007;
    case NET_CMD_CREATE_FILE: return 13008;
    case NET_CMD_RENAME: return 13012;
    case NET_CMD_REMOVE_DIR: return 13010;
    case NET_CMD_MAKE_DIR: return 13009;
    case NET_CMD_CONNECT_ONLY_16: return 13011;
    case NET_CMD_CHANGE_DIR: return 13013;
    case NET_CMD_OPEN_ITEM: return 13018;
    case NET_CMD_BUILD_FOLDER_INDEX: return NET_EVENT_INDEX_BUILT;
    case NET_CMD_UPLOAD_FOLDER: return NET_EVENT_FOLDER_UPLOADED;
    case NET_CMD_DELETE_FOLDER: return 13021;
    case NET_CMD_TRANSFER_MARKER: return 13025;
    default: return 13002;
    }
}

NetThreadFileBased::NetThreadFileBased(std::unique_ptr<NetProtocolFileBased> protocol, wxEvtHandler* owner,
                                       wxThreadKind kind)
    : NetThread(std::move(protocol), owner, kind)
{
}

NetThreadFileBased::~NetThreadFileBased() = default;

NetProtocolFileBased* NetThreadFileBased::GetProtocol()
{
    // The constructor accepts only a NetProtocolFileBased, and the base keeps that pointer for the
    // life of the thread, so the downcast needs no run-time check.
    return static_cast<NetProtocolFileBased*>(NetThread::GetProtocol());
}

// Fills the routing fields that every command needs. The registrant and request ids come back in
// the result event, and CancelRequest finds the command by its request id; the caller adds the
// fields of its own operation. Fields left alone keep their defaults, such as -1 for
// checksumKinds.
std::unique_ptr<NET_THREAD_FILE_COMMAND_PARAMS> NetThreadFileBased::NewCommand(int code,
                                                                              const wxString& registrantId,
                                                                              const wxString& requestId) const
{
    auto command = std::make_unique<NET_THREAD_FILE_COMMAND_PARAMS>();
    command->commandCode = code;
    command->registrantId = registrantId;
    command->requestId = requestId;
    command->threadId = GetId();
    return command;
}

bool NetThreadFileBased::Enqueue(std::unique_ptr<NET_THREAD_FILE_COMMAND_PARAMS> command)
{
    // The queue holds raw pointers, so ownership is released to it here; the worker, a cancel or
    // the destructor deletes the command. The answer true means only that the command was queued,
    // and the outcome of the operation arrives as an event.
    EnqueueCommand(command.release());
    return true;
}

// Tells the owner that a transfer is waiting, before any remote work is done. It runs on the
// caller's thread and so uses the locked copy of the address, not the account that the worker may
// be changing.
void NetThreadFileBased::PostQueuedNotice(const NET_THREAD_FILE_COMMAND_PARAMS& command)
{
    const NetAccountAddress address = GetAccountAddress();
    auto* data = new NetEventData;
    data->AccountId = address.accountId;
    data->RegistrantId = command.registrantId;
    data->RequestId = command.requestId;
    data->ThreadId = GetId();
    data->ItemName = command.name;
    // The server type decides how folder and name are joined, so the URL in the notice follows the
    // path rules of that account.
    data->Url =
        BuildNetUrl(address, ComposeRemotePathByServerType(address.serverType, command.path, command.name, false),
                    false);
    PostNetEvent(NET_EVENT_TRANSFER_QUEUED, data);
}

bool NetThreadFileBased::QueueOpen(const wxString& text, const wxString& registrantId, const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_OPEN, registrantId, requestId);
    // The text travels in filterText, from which CallProtocol hands it to Open.
    command->filterText = text;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueDisconnect(const wxString& registrantId, const wxString& requestId)
{
    return Enqueue(NewCommand(NET_CMD_DISCONNECT, registrantId, requestId));
}

bool NetThreadFileBased::QueueConnect(const wxString& registrantId, const wxString& requestId)
{
    return Enqueue(NewCommand(NET_CMD_CONNECT, registrantId, requestId));
}

bool NetThreadFileBased::QueueConnectOnly7(const wxString& path, wxString text, const wxString& registrantId,
                                           const wxString& requestId, const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_CONNECT_ONLY_7, registrantId, requestId);
    command->path = path;
    // secondPath carries the text argument here, not a local path.
    command->secondPath = text;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueConnectOnly8(const wxString& path, wxString text, const wxString& registrantId,
                                           const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_CONNECT_ONLY_8, registrantId, requestId);
    command->path = path;
    command->secondPath = text;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueDownload(const wxString& remoteFolder, const wxString& name, wxString localPath,
                                       const wxString& registrantId, const wxString& requestId,
                                       const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_DOWNLOAD, registrantId, requestId);
    command->path = remoteFolder;
    command->name = name;
    command->secondPath = localPath;
    command->context = context;
    // The notice must come before the command is queued. Afterwards the worker may already have
    // run and deleted the command, and its result could overtake the notice.
    PostQueuedNotice(*command);
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueTransferMarker(const wxString& remoteFolder, const wxString& name,
                                             const wxString& registrantId, const wxString& requestId,
                                             const wxString&, const NetCommandContext&)
{
    // The marker holds a place in the queue: its event 13025 shows that the commands ahead of it
    // have been dealt with. CallProtocol has no case for it, so Result is false and the arrival of
    // the event is what counts. The last two arguments are not kept, so the result carries a
    // default context.
    auto command = NewCommand(NET_CMD_TRANSFER_MARKER, registrantId, requestId);
    command->path = remoteFolder;
    command->name = name;
    PostQueuedNotice(*command);
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueUpload(const wxString& remotePath, const wxString& localPath,
                                     const wxString& registrantId, const wxString& requestId,
                                     const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_UPLOAD, registrantId, requestId);
    // An upload names its remote target as one full path, unlike a download, which keeps folder
    // and name apart.
    command->path = remotePath;
    command->secondPath = localPath;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueDelete(const wxString& path, const wxString& registrantId, const wxString& requestId,
                                     const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_DELETE, registrantId, requestId);
    command->path = path;
    // Delete itself does not get the context; it travels with the command so that MakeResult can
    // return it to the requester.
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueCreateFile(const wxString& path, const wxString& registrantId,
                                         const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_CREATE_FILE, registrantId, requestId);
    command->path = path;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueMakeDir(const wxString& path, const wxString& registrantId, const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_MAKE_DIR, registrantId, requestId);
    command->path = path;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueRename(const wxString& oldPath, const wxString& newPath,
                                     const wxString& registrantId, const wxString& requestId,
                                     const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_RENAME, registrantId, requestId);
    // A rename uses its own pair of fields and leaves `path` empty.
    command->oldPath = oldPath;
    command->newPath = newPath;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueConnectOnly16(const wxString& path, void*, const wxString& registrantId,
                                            const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_CONNECT_ONLY_16, registrantId, requestId);
    command->path = path;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueChangeDir(const wxString& folder, const wxString& name, const wxString& filterText,
                                        const wxString& registrantId, const wxString& requestId,
                                        bool initialFolder, int checksumMode, int checksumKinds,
                                        const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_CHANGE_DIR, registrantId, requestId);
    command->path = folder;
    command->name = name;
    command->filterText = filterText;
    command->initialFolder = initialFolder;
    // A mode of 0 or below means no checksum query after the folder change. The kinds are both
    // input and output: the query may change them, and the result event returns them.
    command->checksumMode = checksumMode;
    command->checksumKinds = checksumKinds;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueOpenItem(const wxString& remoteFolder, const wxString& name, wxString localPath,
                                       bool noDownload, const wxString& registrantId, const wxString& requestId)
{
    auto command = NewCommand(NET_CMD_OPEN_ITEM, registrantId, requestId);
    command->path = remoteFolder;
    command->name = name;
    command->secondPath = localPath;
    // CallProtocol does not mark this command as a transfer, so IsTransferring stays false while
    // the item is opened, even when noDownload is false.
    command->noDownload = noDownload;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueUploadFolder(const wxString& remoteFolder, const wxString& localFolder,
                                           const std::vector<NetFileItem>& items, const wxString& registrantId,
                                           const wxString& requestId, const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_UPLOAD_FOLDER, registrantId, requestId);
    command->path = remoteFolder;
    command->secondPath = localFolder;
    // The list is copied into the command, so the caller may change or free its own while the
    // command waits.
    command->items = items;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueBuildFolderIndex(const wxString& remoteFolder, const wxString& localRoot,
                                               const std::vector<NetFileItem>& items, bool recursive,
                                               const wxString& registrantId, const wxString& requestId,
                                               const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_BUILD_FOLDER_INDEX, registrantId, requestId);
    command->path = remoteFolder;
    command->secondPath = localRoot;
    command->items = items;
    command->recursive = recursive;
    // For this command the context is more than something to hand back: CallProtocol takes the
    // option words, the file masks and the checksum kind from it.
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueDeleteFolder(const wxString& remoteFolder, const std::vector<NetFileItem>& items,
                                           bool recursive, const wxString& registrantId, const wxString& requestId,
                                           const NetCommandContext& context)
{
    auto command = NewCommand(NET_CMD_DELETE_FOLDER, registrantId, requestId);
    command->path = remoteFolder;
    command->items = items;
    // Passed on to DeleteFolder unchanged; what is done with subfolders is up to the protocol.
    command->recursive = recursive;
    command->context = context;
    return Enqueue(std::move(command));
}

bool NetThreadFileBased::QueueQueryFeatures(const wxString& registrantId, const wxString& requestId)
{
    return Enqueue(NewCommand(NET_CMD_QUERY_FEATURES, registrantId, requestId));
}

// Picks the protocol operation for a command and returns its answer. It runs on the worker thread
// and blocks until the operation ends. Cases that call SetTransferring do so before the operation,
// so IsTransferring answers true throughout; RunCommand clears the mark afterwards, also when the
// operation failed or threw.
bool NetThreadFileBased::CallProtocol(NET_THREAD_FILE_COMMAND_PARAMS& command)
{
    NetProtocolFileBased& protocol = *GetProtocol();
    switch (command.commandCode) {
    case NET_CMD_QUERY_FEATURES:
        return protocol.QueryFeatures();
    case NET_CMD_OPEN:
        return protocol.Open(command.filterText);
    case NET_CMD_DISCONNECT:
        return protocol.Disconnect();
    case NET_CMD_CONNECT:
        return protocol.Connect();
    case NET_CMD_CONNECT_ONLY_7:
        SetTransferring();
        return protocol.ConnectOnly7(command.path, command.secondPath);
    case NET_CMD_CONNECT_ONLY_8:
        SetTransferring();
        return protocol.ConnectOnly8(command.path, command.secondPath);
    case NET_CMD_DOWNLOAD:
        SetTransferring();
        // Null because no caller here wants the modification time, so an implementation must
        // accept a null `modified`.
        return protocol.Download(command.path, command.name, command.secondPath, nullptr);
    case NET_CMD_UPLOAD:
        SetTransferring();
        return protocol.Upload(command.path, command.secondPath);
    case NET_CMD_DELETE:
        return protocol.Delete(command.path);
    case NET_CMD_CREATE_FILE:
        return protocol.CreateFile(command.path);
    case NET_CMD_RENAME:
        return protocol.Rename(command.oldPath, command.newPath);
    case NET_CMD_REMOVE_DIR:
        return protocol.RemoveDir(command.path);
    case NET_CMD_MAKE_DIR:
        return protocol.MakeDir(command.path);
    case NET_CMD_CONNECT_ONLY_16:
        return protocol.ConnectOnly16(command.path, nullptr);
    case NET_CMD_CHANGE_DIR: {
        const bool changed =
            protocol.ChangeDir(command.path, command.name, command.filterText, command.initialFolder);
        // The checksum query runs only in a folder that was really entered, and its own answer is
        // ignored: the result reports the folder change alone. checksumKinds is passed by
        // reference, which is why this method takes a command it can change. With mode 0 and kinds
        // -1 the query is skipped and the event reports -1.
        if (changed && command.checksumMode > 0)
            protocol.QueryChecksums(command.path, command.checksumMode, command.checksumKinds);
        return changed;
    }
    case NET_CMD_OPEN_ITEM:
        return protocol.OpenItem(command.path, command.name, command.secondPath, command.noDownload);
    case NET_CMD_BUILD_FOLDER_INDEX: {
        SetTransferring();
        const NetCommandContext& context = command.context;
        // The order matters, as the fields have neutral names: Value1 becomes `options`, Value2
        // `value2`, List1 the include masks, List2 the exclude masks and Number1 the checksum
        // kind.
        return protocol.BuildFolderIndex(command.path, command.secondPath, command.items, context.Value1,
                                         context.Value2, command.recursive, context.List1, context.List2,
                                         context.Number1);
    }
    case NET_CMD_UPLOAD_FOLDER:
        SetTransferring();
        return protocol.UploadFolder(command.path, command.secondPath, command.items);
    case NET_CMD_DELETE_FOLDER:
        SetTransferring();
        return protocol.DeleteFolder(command.path, command.items, command.recursive);
    default:
        // Reached by the transfer marker, whose result is therefore false without any error having
        // occurred.
        return false;
    }
}

// Gathers the event data from two sources: the command gives the ids and the context, the protocol
// gives what its last operation left behind. It must run on the worker after CallProtocol and
// before the next command, which may overwrite that state. The getters used for the list, the
// texts and the features return copies, so the event does not depend on the protocol afterwards.
NetEventData* NetThreadFileBased::MakeResult(const NET_THREAD_FILE_COMMAND_PARAMS& command, bool result)
{
    NetProtocolFileBased& protocol = *GetProtocol();
    auto* data = new NetEventData;
    data->RegistrantId = command.registrantId;
    // Read through the locked copy, as the other threads do, which is one reason why RunCommand
    // must not hold m_lock during a command.
    data->AccountId = GetAccountAddress().accountId;
    data->ThreadId = GetId();
    data->RequestId = command.requestId;
    data->CommandCode = command.commandCode;
    data->Items = protocol.GetListingItems();
    data->ItemName = protocol.GetItemName();
    data->CurrentFolder = protocol.GetCurrentFolder();
    data->RemotePath = protocol.GetLastRemotePath();
    data->ProtocolText = protocol.GetSpareText();
    data->LocalPath = protocol.GetLastLocalPath();
    data->Message = protocol.GetLastError();
    data->Url = protocol.GetLastUrl();
    data->ItemType = protocol.GetOpenResult();
    data->Result = result;
    // ExecuteCommand resets this mark before the operation, so true belongs to this command and
    // not to an earlier one.
    data->Aborted = protocol.IsCancelled();
    if (result)
        data->ErrorText = protocol.GetErrorText();
    // Only a command with exactly one item gets these two paths; with none or several there is no
    // single target to name. The folder gets a slash only if it lacks one: "/data" and "/data/"
    // with the item "a.txt" both give "/data/a.txt".
    if (command.items.size() == 1) {
        const wxString& folder = command.secondPath;
        data->JoinedPath = (folder.EndsWith("/") ? folder : folder + "/") + command.items.front().Name;
        data->ItemFullPath = command.items.front().FullPath;
    }
    // Holds the kinds as the checksum query left them, or the value queued with the command, -1 by
    // default, when no query ran.
    data->RequestNumber = command.checksumKinds;
    data->Context = command.context;
    data->FeatureLines = protocol.GetFeatures();
    return data;
}

void NetThreadFileBased::ExecuteCommand(NET_THREAD_COMMAND_PARAMS* command)
{
    // The queue holds base-class pointers. A command of another type has none of the fields needed
    // below, so it ends here without a result event.
    auto* fileCommand = dynamic_cast<NET_THREAD_FILE_COMMAND_PARAMS*>(command);
    if (fileCommand == nullptr)
        return;
    // The abort flag was cleared when the command was taken from the queue,
    // under the lock that cancels take, so a cancel is never lost here.
    NetProtocolFileBased& protocol = *GetProtocol();
    // The protocol lives longer than a command, so the cancelled mark and the ids of the previous
    // request must be replaced before the operation starts. A mark left over would make MakeResult
    // report this command as aborted.
    protocol.SetCancelled(false);
    protocol.SetRegistrantId(fileCommand->registrantId);
    protocol.SetRequestId(fileCommand->requestId);
    protocol.SetThreadId(GetId());
    // No failure may end the thread unseen: whoever asked gets the result,
    // with why, and the thread takes its next command.
    bool result = false;
    // bad_alloc derives from std::exception, so its handler must stand first or the general one
    // would take it. In each handler `result` keeps its false, and the text stored with
    // SetLastError reaches the requester as Message, because MakeResult reads GetLastError.
    try {
        result = CallProtocol(*fileCommand);
    } catch (const std::bad_alloc&) {
        protocol.SetLastError(_("The operation was stopped: there was not enough memory for it."));
    } catch (const std::exception& e) {
        protocol.SetLastError(wxString::Format(_("The operation was stopped by an error: %s"), e.what()));
    } catch (...) {
        protocol.SetLastError(_("The operation was stopped by an unknown error."));
    }
    // The event id depends on the command alone and success is told by Result: a failed download
    // still arrives as 13005, with Result false.
    PostNetEvent(NetThreadResultEventId(fileCommand->commandCode), MakeResult(*fileCommand, result));
}

// Builds the protocol for an account and the thread that owns it. Null comes back when the maker
// throws a standard exception or returns something other than a file-transfer protocol. Otherwise
// the caller gets a thread that its constructor has created; Run is not called here, and commands
// queued earlier wait until the thread runs.
NetThreadFileBased* CreateNetThreadForAccount(const NetAccountProperties& properties, wxEvtHandler* owner,
                                              const NetProtocolMaker& makeProtocol, wxThreadKind kind)
{
    std::unique_ptr<NetProtocol> protocol;
    try {
        // The maker returns a raw pointer, owned from here on, so each early return below frees
        // the protocol.
        protocol.reset(makeProtocol(properties, owner));
    } catch (const std::exception& e) {
        OVLOG(true) << "No network thread for account " << NetAccountRecord(properties).GetAccountId() << ": "
                    << e.what() << std::endl;
        return nullptr;
    }
    // A null pointer from the maker also casts to null, so the check below covers both a missing
    // protocol and one of another kind.
    auto* fileProtocol = dynamic_cast<NetProtocolFileBased*>(protocol.get());
    if (fileProtocol == nullptr)
        return nullptr;
    // Released only after the cast succeeded, and before the typed pointer takes over; with two
    // owners the protocol would be deleted twice.
    protocol.release();
    return new NetThreadFileBased(std::unique_ptr<NetProtocolFileBased>(fileProtocol), owner, kind);
}

}  // namespace qor

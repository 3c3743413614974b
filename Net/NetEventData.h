#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/clntdata.h>
#include <wx/string.h>

#include "Net/NetFileItem.h"

namespace qor {

// The requester's context of a remote request, returned unchanged with its result.
struct NetCommandContext {
    int64_t Value1 = 0;
    int64_t Value2 = 0;
    int64_t ItemIndex = 0;
    wxString Text;
    wxArrayString List1;
    wxArrayString List2;
    int32_t Number1 = 0;
    int32_t Number2 = 0;

    void Swap(NetCommandContext& other);
};

// The payload of a qorEVT_NET_COMMAND event: the result of one remote
// command, a progress step, a cancellation or a connection notice. Every
// receiver gets its own copy and deletes it.
class NetEventData : public wxClientData {
public:
    NetEventData() = default;
    NetEventData(const NetEventData& other) = default;
    NetEventData& operator=(NetEventData other)
    {
        Swap(other);
        return *this;
    }

    void Swap(NetEventData& other);
    wxString GetThreadId() const { return ThreadId; }

    wxString RegistrantId;  // the network manager's own id for its own requests
    wxString AccountId;
    wxString ThreadId;
    wxString RequestId;
    int32_t CommandCode = 0;
    std::vector<NetFileItem> Items;  // the listing, or the entries the command processed
    wxString ItemName;
    wxString SpareText;
    wxString CurrentFolder;
    wxString RemotePath;    // remote path of the protocol's last operation
    wxString ProtocolText;
    wxString LocalPath;     // local file of the protocol's last transfer
    wxString Message;       // the protocol's last error or status text
    wxString Url;
    int32_t ItemType = FileItemTypeFile;  // what an open-item command found
    bool Result = false;
    double BytesTotal = 0;
    double BytesDone = 0;
    int32_t SpareNumber = 0;
    bool Aborted = false;   // the operation stopped on a cancel request
    bool SpareFlag = false;
    wxString ErrorText;     // the transfer library's error text, only on success
    wxString JoinedPath;    // for a command on exactly one entry: its folder joined with its name
    wxString ItemFullPath;  // for the same commands: the entry's full remote path
    int32_t RequestNumber = 0;
    NetCommandContext Context;
    wxArrayString FeatureLines;  // the server's answer to the last feature query
};

// The payload of a qorEVT_NET_LOG event: one line of a connection's protocol
// log, secrets already masked.
class LoggingEventData : public wxClientData {
public:
    LoggingEventData(const wxString& text, int32_t kind, const wxString& registrantId)
        : Text(text), Kind(kind), RegistrantId(registrantId)
    {
    }

    wxString Text;
    int32_t Kind;  // the event id: 12000 plus the line's kind
    wxString RegistrantId;
};

}  // namespace qor

#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/clntdata.h>
#include <wx/string.h>

#include "util/PayloadEvent.h"

// The results of remote operations: the network manager posts one event of
// this type per finished command to the handlers that asked for its id. The
// payload is a NetEventData that the receiving handler deletes.
wxDECLARE_EVENT(qorEVT_NET_COMMAND, qor::PayloadEvent);

namespace qor {

// Event ids of qorEVT_NET_COMMAND used outside the network layer.
enum NetCommandEventId {
    NET_EVENT_PROGRESS = 13016,        // transfer progress, or a queued request cancelled (Result false)
    NET_EVENT_INDEX_BUILT = 13019,     // a folder-index build finished
    NET_EVENT_FOLDER_UPLOADED = 13020  // a folder upload finished
};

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
};

// The result of one remote command.
class NetEventData : public wxClientData {
public:
    wxString RegistrantId;  // the network manager's own id for its own requests
    wxString AccountId;
    wxString ThreadId;
    wxString RequestId;
    int32_t CommandCode = 0;
    wxString Message;  // the protocol's last error or status text
    bool Result = false;
    bool Aborted = false;
    NetCommandContext Context;
};

}  // namespace qor

#pragma once

#include "Net/NetEventData.h"
#include "util/PayloadEvent.h"

// The results of remote operations: the network manager posts one event of
// this type per finished command to the handlers that asked for its id. The
// payload is a NetEventData that the receiving handler deletes.
wxDECLARE_EVENT(qorEVT_NET_COMMAND, qor::PayloadEvent);
// One line of a connection's protocol log; the payload is a LoggingEventData.
wxDECLARE_EVENT(qorEVT_NET_LOG, qor::PayloadEvent);
// A network thread asks its owner and waits for the answer: the event's
// client data (not owned) is the waiting thread's request holder.
wxDECLARE_EVENT(qorEVT_NET_PASSWORD, qor::PayloadEvent);

namespace qor {

// Event ids of qorEVT_NET_COMMAND used outside the network layer.
enum NetCommandEventId {
    NET_EVENT_CONNECTION = 13000,      // after every connection attempt, with its result
    NET_EVENT_PROGRESS = 13016,        // transfer progress (Result false: the transfer was aborted), or a queued
                                       // request dropped by a cancel (Result false, Aborted true), its last word
    NET_EVENT_INDEX_BUILT = 13019,     // a folder-index build finished
    NET_EVENT_FOLDER_UPLOADED = 13020, // a folder upload finished
    NET_EVENT_TRANSFER_QUEUED = 13022, // a download or a transfer marker was queued, or a transfer starts
    NET_EVENT_TRANSFER_FINISHED = 13023
};

// Whether the event `id` with `data` is the notice of a request dropped from
// its thread's queue by a cancel before it ran: nothing more comes for it.
inline bool IsDroppedRequestNotice(int id, const NetEventData& data)
{
    return id == NET_EVENT_PROGRESS && !data.Result && data.Aborted;
}

// Event ids of qorEVT_NET_LOG: the kind of the line.
enum NetLogKind {
    NET_LOG_TEXT = 12000,       // a reply line or the library's own text
    NET_LOG_HEADER_IN = 12001,  // a received protocol line (SFTP)
    NET_LOG_HEADER_OUT = 12002, // a command sent
    NET_LOG_DATA_IN = 12003,
    NET_LOG_DATA_OUT = 12004
};

// Event ids of qorEVT_NET_PASSWORD.
enum NetRequestEventId {
    NET_EVENT_PASSWORD_REQUEST = 15000,  // holder of a PasswordEventData
    NET_EVENT_TRUST_QUESTION = 15001     // holder of a TrustQuestionData
};

}  // namespace qor

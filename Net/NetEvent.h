#pragma once

#include "Net/NetEventData.h"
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
    NET_EVENT_FOLDER_UPLOADED = 13020, // a folder upload finished
    NET_EVENT_TRANSFER_QUEUED = 13022  // a download or a transfer marker was queued
};

}  // namespace qor

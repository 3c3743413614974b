#pragma once

// The network event types beside qorEVT_NET_COMMAND and every id that occurs
// under them. All are process-wide constants made during static
// initialisation. A payload rides as the event's client object and belongs to
// the handler that takes it; one that no handler takes is freed with the event.

#include "Net/NetEvent.h"
#include "util/PayloadEvent.h"

// Account changes (payload qor::AccountEventData).
wxDECLARE_EVENT(qorEVT_NET_ACCOUNT, qor::PayloadEvent);
// The remote tree posts itself actions on one item that must run after the
// current event (ids NET_TREE_*).
wxDECLARE_EVENT(qorEVT_NET_TREE, qor::PayloadEvent);
// A context-menu command of the remote tree, sent at once to its parent
// (ids NET_TREE_ACTION_FIRST to NET_TREE_ACTION_LAST, no payload).
wxDECLARE_EVENT(qorEVT_NET_TREE_ACTION, qor::PayloadEvent);
// The transfer queue control posts itself "Clear List" (id 0, no payload).
wxDECLARE_EVENT(qorEVT_NET_QUEUE, qor::PayloadEvent);

namespace qor {

enum NetAccountEventId {
    AccountEventReplaceList = 11000,  // the whole account list is replaced
    AccountEventSetValue = 11001,     // one property of one account is set
    AllAccountEvents = 11999          // routing wildcard; never posted
};

// The routing wildcard of the log events (NetEvent.h names their kinds).
constexpr int AllLogEvents = 12999;

// Ids of qorEVT_NET_COMMAND beside those NetEvent.h names (the connection,
// progress, folder index built, folder uploaded and the transfer notices).
enum NetResultEventId {
    NET_EVENT_DISCONNECTED = 13001,
    NET_EVENT_CONNECT_ONLY = 13002,   // connect, and every command without an id of its own
    NET_EVENT_COMMAND_7 = 13003,
    NET_EVENT_COMMAND_8 = 13004,
    NET_EVENT_DOWNLOADED = 13005,
    NET_EVENT_UPLOADED = 13006,
    NET_EVENT_FILE_DELETED = 13007,
    NET_EVENT_FILE_CREATED = 13008,
    NET_EVENT_FOLDER_MADE = 13009,
    NET_EVENT_FOLDER_REMOVED = 13010,
    NET_EVENT_COMMAND_16 = 13011,
    NET_EVENT_RENAMED = 13012,
    NET_EVENT_LISTING = 13013,
    NET_EVENT_DOWNLOAD_PASSED_ON = 13014,
    NET_EVENT_UPLOAD_PASSED_ON = 13015,
    NET_EVENT_BROWSER_OWN = 13017,
    NET_EVENT_ITEM_OPENED = 13018,
    NET_EVENT_ENTRIES_DELETED = 13021,
    NET_EVENT_FOLDER_PICKED = 13024,
    NET_EVENT_NOTICE_REACHED = 13025,
    NET_EVENT_NOTICE_PASSED_ON = 13026,
    NET_EVENT_FEATURES = 13027,
    AllCommandEvents = 13999  // routing wildcard; never posted
};

enum NetTreeEventId {
    NET_TREE_DELETE_ITEM = 20000,
    NET_TREE_EDIT_LABEL = 20001,
    NET_TREE_ACTION_FIRST = 29000,
    NET_TREE_ACTION_LAST = 29100
};

enum NetQueueEventId { NET_QUEUE_CLEAR_LIST = 0 };

}  // namespace qor

/*
 * Maps a network command code to the id of the event that reports its result, with one fixed
 * switch and no state.
 */
#include "accounts/NetCommandEventId.h"

#include "Net/NetEventTypes.h"

int NetCommandToEventId(int commandCode)
{
    using namespace qor;
    switch (commandCode) {
    case 1: return NET_EVENT_FEATURES;
    case 2: return NET_EVENT_CONNECTION;
    case 3: return NET_EVENT_DISCONNECTED;
    case 7: return NET_EVENT_COMMAND_7;
    case 8: return NET_EVENT_COMMAND_8;
    case 9: return NET_EVENT_DOWNLOADED;
    case 10: return NET_EVENT_UPLOADED;
    case 11: return NET_EVENT_FILE_DELETED;
    case 12: return NET_EVENT_FILE_CREATED;
    case 13: return NET_EVENT_RENAMED;
    case 14: return NET_EVENT_FOLDER_REMOVED;
    case 15: return NET_EVENT_FOLDER_MADE;
    case 16: return NET_EVENT_COMMAND_16;
    case 17: return NET_EVENT_LISTING;
    case 18: return NET_EVENT_ITEM_OPENED;
    case 19: return NET_EVENT_INDEX_BUILT;
    case 20: return NET_EVENT_FOLDER_UPLOADED;
    case 21: return NET_EVENT_ENTRIES_DELETED;
    case 23: return NET_EVENT_NOTICE_REACHED;
    // Codes 4 to 6, 22 and everything outside 1 to 23 land here, so a receiver cannot tell them
    // apart by the id.
    default: return NET_EVENT_CONNECT_ONLY;
    }
}

#pragma once

#include <vector>

#include <wx/string.h>

#include "Net/NetEventData.h"
#include "protocols/NetAccountRecord.h"

namespace qor {

// The command codes of the network threads.
enum NetThreadCommandCode {
    NET_CMD_NONE = 0,
    NET_CMD_QUERY_FEATURES = 1,
    NET_CMD_OPEN = 2,
    NET_CMD_DISCONNECT = 3,
    NET_CMD_CONNECT = 4,
    NET_CMD_UPDATE_ACCOUNT = 5,     // run by the thread loop itself
    NET_CMD_SET_ACCOUNT_VALUE = 6,  // run by the thread loop itself
    NET_CMD_CONNECT_ONLY_7 = 7,
    NET_CMD_CONNECT_ONLY_8 = 8,
    NET_CMD_DOWNLOAD = 9,
    NET_CMD_UPLOAD = 10,
    NET_CMD_DELETE = 11,
    NET_CMD_CREATE_FILE = 12,
    NET_CMD_RENAME = 13,
    NET_CMD_REMOVE_DIR = 14,
    NET_CMD_MAKE_DIR = 15,
    NET_CMD_CONNECT_ONLY_16 = 16,
    NET_CMD_CHANGE_DIR = 17,
    NET_CMD_OPEN_ITEM = 18,
    NET_CMD_BUILD_FOLDER_INDEX = 19,
    NET_CMD_UPLOAD_FOLDER = 20,
    NET_CMD_DELETE_FOLDER = 21,
    NET_CMD_STOP = 22,
    NET_CMD_TRANSFER_MARKER = 23  // no remote work: reports when the thread reaches it
};

// One queued command of a network thread; the thread deletes it through this base.
struct NET_THREAD_COMMAND_PARAMS {
    virtual ~NET_THREAD_COMMAND_PARAMS() = default;

    wxString registrantId;  // who asked; the result is routed by it
    wxString threadId;      // the thread that holds the command
    wxString requestId;     // the caller's id of the request; cancels go by it
    int commandCode = NET_CMD_NONE;
    NetAccountProperties accountProperties;  // code 5: the new properties
    wxString key;                            // code 6
    wxString value;                          // code 6
};

// A command of a file-transfer thread.
struct NET_THREAD_FILE_COMMAND_PARAMS : NET_THREAD_COMMAND_PARAMS {
    wxString path;        // the remote path or folder
    wxString secondPath;  // the local path, local root or folder, or a text argument
    wxString oldPath;     // rename
    wxString newPath;     // rename
    wxString name;        // the item inside the remote folder
    std::vector<NetFileItem> items;
    bool noDownload = false;
    bool initialFolder = false;
    wxString filterText;
    int checksumMode = 0;    // above 0: query checksums after a folder change
    int checksumKinds = -1;  // read and updated by the checksum query; -1 when unset
    bool recursive = false;
    NetCommandContext context;
};

}  // namespace qor

#pragma once

#include <cstdint>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

namespace qor {

// The kind of a remote directory entry (and of the rows that stand for
// accounts, the up-folder entry and status lines in the remote windows).
enum FileItemType : int32_t {
    FileItemTypeAccount = 0,
    FileItemTypeUpDir = 1,
    FileItemTypeStatus = 2,
    FileItemTypeDirectory = 3,
    FileItemTypeLink = 4,
    FileItemTypeLinkFile = 5,
    FileItemTypeLinkDirectory = 6,
    FileItemTypeFile = 7
};

// One remote (or, in the browser, local) directory entry, a request target or
// an account node of the remote tree. A plain value: copies never share.
struct NetFileItem {
    wxString Name;
    wxString ModifiedText;  // the modification time as shown ("%x"), empty when unknown
    wxString KindText;      // "File", "Folder" or "Link", translated
    wxString AccountId;
    wxString LocalPath;     // the local file or folder paired with the entry
    wxString Text6;         // a further path text that the remote windows fill
    wxString Folder;        // the remote folder that holds the entry
    wxString FullPath;
    wxString Text9;
    wxString RequestId;     // of a pending transfer of the entry
    int64_t Size = 0;
    int32_t Permissions = 0;  // the nine permission bits as three octal digits read as decimal (755)
    wxDateTime Modified;      // invalid until known
    int32_t Kind = FileItemTypeFile;
    bool NoFolder = false;           // the path it was split from had no folder part
    bool PlaceholderFolder = false;  // a folder the user is about to create
    bool PlaceholderFile = false;    // a file the user is about to create
    bool FolderUploaded = false;     // transferred by a folder upload
    bool IsFolderRequest = false;    // a folder target in a request list
    bool Flag6 = false;
    bool Flag7 = true;
    wxString Checksum;
    std::vector<NetFileItem> Children;
};

}  // namespace qor

#pragma once

#include <cstdint>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

namespace qor {

// The kind of a remote entry; the folder index writes these as their names.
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

// One remote directory entry, an account node of the remote tree, or the
// target of a request. A plain value: copies never share their children.
struct NetFileItem {
    wxString Name;
    wxString ModifiedText;  // the modification time in the locale's date format; empty when invalid
    wxString KindText;      // "File", "Folder" or "Link", translated
    wxString AccountId;
    wxString LocalPath;     // the paired local file or folder
    wxString Text6;
    wxString Folder;        // the remote folder that holds the entry
    wxString FullPath;
    wxString Text9;         // in the result of a folder operation: why the entry was not handled
    wxString Text10;
    // A listed entry whose row reads two ways: its name by the other
    // reading ("." or ".." when that reading is the folder itself), which
    // a walk tries when the server has no entry of the name; else empty.
    wxString OtherName;
    int64_t Size = 0;
    int32_t Permissions = 0;
    wxDateTime Modified;    // invalid until the listing sets it
    int32_t Kind = FileItemTypeFile;
    bool Flag1 = false;
    bool Flag2 = false;
    bool Flag3 = false;
    bool Flag4 = false;
    bool IsFolderRequest = false;
    bool Flag6 = false;
    bool Flag7 = true;
    wxString Checksum;
    std::vector<NetFileItem> Children;
};

}  // namespace qor

#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "Net/NetFileItem.h"
#include "protocols/NetProtocol.h"

namespace qor {

// The interface of a file-transfer protocol and the state its operations
// leave for the result event. Every operation answers false (or 0) until a
// subclass replaces it.
class NetProtocolFileBased : public NetProtocol {
public:
    using NetProtocol::NetProtocol;

    virtual bool QueryFeatures();
    virtual bool ConnectOnly7(const wxString& path, const wxString& text);
    virtual bool ConnectOnly8(const wxString& path, const wxString& text);
    virtual bool Download(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                          wxDateTime* modified);
    virtual int Checksum(const wxString& folder, const wxString& name, int mode, int kind);
    virtual bool Upload(const wxString& remotePath, const wxString& localPath);
    virtual bool Delete(const wxString& path);
    virtual bool CreateFile(const wxString& path);
    virtual bool RemoveDir(const wxString& path);
    virtual bool MakeDir(const wxString& path);
    virtual bool Rename(const wxString& oldPath, const wxString& newPath);
    virtual bool ConnectOnly16(const wxString& path, void* data);
    virtual bool List(const wxString& folder, const wxString& filter, bool initialFolder);
    virtual bool ChangeDir(const wxString& folder, const wxString& name, const wxString& filter, bool initialFolder);
    // Reads and updates `kinds`.
    virtual bool QueryChecksums(const wxString& folder, int mode, int& kinds);
    virtual bool OpenItem(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                          bool noDownload);
    virtual bool UploadFolder(const wxString& remoteFolder, const wxString& localFolder,
                              const std::vector<NetFileItem>& items);
    // `options` and `value2` are the requester's option words; the masks pick
    // the files; `checksumKind` asks for checksums of the mirrored files.
    virtual bool BuildFolderIndex(const wxString& remoteFolder, const wxString& localRoot,
                                  const std::vector<NetFileItem>& items, int64_t options, int64_t value2,
                                  bool recursive, const wxArrayString& includeMasks,
                                  const wxArrayString& excludeMasks, int checksumKind);
    virtual bool DeleteFolder(const wxString& remoteFolder, const std::vector<NetFileItem>& items, bool recursive);
    // The transfer library's text of the last failure.
    virtual wxString GetErrorText() = 0;

    std::vector<NetFileItem> GetListingItems() const { return m_listingItems; }
    wxString GetCurrentFolder() const { return m_currentFolder; }
    wxString GetLastRemotePath() const { return m_lastRemotePath; }
    wxString GetSpareText() const { return m_spareText; }
    wxString GetLastLocalPath() const { return m_lastLocalPath; }
    wxString GetLastUrl() const { return m_lastUrl; }
    wxString GetItemName() const { return m_itemName; }
    wxString GetOldItemName() const { return m_oldItemName; }
    int GetCommandCode() const { return m_commandCode; }
    int GetOpenResult() const { return m_openResult; }
    wxString GetChecksumReply() const { return m_checksumReply; }
    wxString GetSizeReply() const { return m_sizeReply; }
    wxString GetMdtmReply() const { return m_mdtmReply; }
    wxArrayString GetFeatures() const { return m_features; }

protected:
    std::vector<NetFileItem> m_listingItems;
    wxString m_currentFolder;
    wxString m_lastRemotePath;
    wxString m_spareText;
    wxString m_lastLocalPath;
    wxString m_lastUrl;
    wxString m_itemName;
    wxString m_oldItemName;
    int m_commandCode = 0;  // the code of the running operation, 0 between operations
    int m_openResult = 0;   // OpenItem: 4 no connection, 5 not a folder, 6 folder entered
    wxString m_checksumReply;
    wxString m_sizeReply;
    wxString m_mdtmReply;
    wxArrayString m_features;
};

}  // namespace qor

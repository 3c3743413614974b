#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "protocols/NetProtocolFactory.h"
#include "protocols/NetProtocolFileBased.h"

namespace olvex::test {

// A folder-index build as the fake protocol was asked for it.
struct FakeIndexBuild {
    wxString accountId;
    wxString requestId;
    wxString remoteFolder;
    wxString localRoot;
    std::vector<qor::NetFileItem> items;
    int64_t options = 0;
    bool recursive = false;
};

// What a test and its fake protocols share; it outlives the protocols, which
// detached threads delete themselves.
struct FakeScript {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;  // "Download(/r,a.txt,/l)" in call order
    std::set<std::string> failing;   // operations that answer false
    std::set<std::string> blocking;  // operations that hold once, until released or aborted
    std::vector<FakeIndexBuild> indexBuilds;
    std::string held;                // the operation holding now
    bool released = false;
    // Runs inside every operation, before it answers (on the network thread).
    std::function<void(const std::string& operation)> hook;

    // Waits until `operation` holds; false after 20 seconds.
    bool WaitUntilHeld(const std::string& operation);
    void Release();
    std::vector<std::string> Calls();
};

// A protocol that records its calls and answers as scripted. A blocking
// operation ends early, cancelled, once the abort flag is raised.
class FakeProtocol : public qor::NetProtocolFileBased {
public:
    FakeProtocol(const qor::NetAccountProperties& properties, wxEvtHandler* owner, std::shared_ptr<FakeScript> script)
        : NetProtocolFileBased(properties, owner), m_script(std::move(script))
    {
    }

    static qor::NetProtocolMaker Maker(const std::shared_ptr<FakeScript>& script);

    bool Open(const wxString& text) override;
    bool Disconnect() override;
    bool Connect() override;
    wxString BuildUrl(const wxString& host, int port, const wxString& path, bool asFolder) override;
    bool QueryFeatures() override;
    bool ConnectOnly7(const wxString& path, const wxString& text) override;
    bool ConnectOnly8(const wxString& path, const wxString& text) override;
    bool Download(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                  wxDateTime* modified) override;
    bool Upload(const wxString& remotePath, const wxString& localPath) override;
    bool Delete(const wxString& path) override;
    bool CreateFile(const wxString& path) override;
    bool RemoveDir(const wxString& path) override;
    bool MakeDir(const wxString& path) override;
    bool Rename(const wxString& oldPath, const wxString& newPath) override;
    bool ConnectOnly16(const wxString& path, void* data) override;
    bool ChangeDir(const wxString& folder, const wxString& name, const wxString& filter, bool initialFolder) override;
    bool QueryChecksums(const wxString& folder, int mode, int& kinds) override;
    bool OpenItem(const wxString& remoteFolder, const wxString& name, const wxString& localPath,
                  bool noDownload) override;
    bool UploadFolder(const wxString& remoteFolder, const wxString& localFolder,
                      const std::vector<qor::NetFileItem>& items) override;
    bool BuildFolderIndex(const wxString& remoteFolder, const wxString& localRoot,
                          const std::vector<qor::NetFileItem>& items, int64_t options, int64_t value2,
                          bool recursive, const wxArrayString& includeMasks, const wxArrayString& excludeMasks,
                          int checksumKind) override;
    bool DeleteFolder(const wxString& remoteFolder, const std::vector<qor::NetFileItem>& items,
                      bool recursive) override;
    wxString GetErrorText() override { return "transfer text"; }

private:
    // Records "operation(arguments)", leaves state for the result event, runs
    // the hook, holds when scripted, and answers.
    bool Run(const std::string& operation, const std::vector<wxString>& arguments);

    std::shared_ptr<FakeScript> m_script;
};

}  // namespace olvex::test

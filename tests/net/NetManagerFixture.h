#pragma once

#include <condition_variable>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Net/manager/NetworkManager.h"
#include "tests/protocols/FakeProtocol.h"
#include "tests/support/TempDir.h"

namespace olvex::test {

// Holds the named operations of fake protocols on their network threads
// until opened or their thread is stopped, so that a thread is busy (or
// transferring) as long as a test needs. Install with Hook as the fake
// script's hook. The hook keeps the gate's state: a network thread may still
// be in it when the test's gate is gone, which opens it.
class Gate {
public:
    explicit Gate(std::set<std::string> operations);
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    std::function<void(const std::string&)> Hook();
    // Until `count` operations wait at the gate; false after 20 seconds.
    bool WaitForHeld(int count);
    void Open();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::set<std::string> operations;
        bool open = false;
        int held = 0;
    };
    std::shared_ptr<State> m_state;
};

// An FTP account of the fake protocol on example.org, port 21, with the
// given connection limit (none when `limit` is null), then `changes`.
AccountProperties FakeAccount(const wxString& id, const char* limit = "2",
                                   std::initializer_list<std::pair<const wxString, wxString>> changes = {});

// The shared account files in a folder of their own, holding `accounts`.
class AccountFiles {
public:
    explicit AccountFiles(const std::vector<AccountProperties>& accounts);
    const wxString& Locator() const { return m_locator; }

private:
    TempDir m_dir;
    wxString m_locator;
};

// Threads of fake protocols that follow `script`.
qor::NetThreadMaker FakeThreads(const std::shared_ptr<FakeScript>& script);

// The manager's settings with the account files and `listener` for `ids`.
qor::NetManagerConfig ManagerConfig(const AccountFiles& files, wxEvtHandler* listener = nullptr,
                                    const qor::NetEventIdSet& ids = {});

// Posts `data` under `id` to the manager, as a network thread does.
void PostAsThread(qor::NetworkManager& manager, int id, const qor::NetEventData& data);
// A notice of the manager's own transfer `request` (download command 9 of
// "<request>.bin", account "{a}", thread "{t}"), succeeded.
qor::NetEventData OwnTransferNotice(const qor::NetworkManager& manager, const wxString& request);
// Posts the result `id` of `requestId` for `registrant` (by default the
// manager's own request) as a thread that no registration names.
void PostResult(qor::NetworkManager& manager, int id, const wxString& requestId, bool result = true,
                const wxString& registrant = wxString());

}  // namespace olvex::test

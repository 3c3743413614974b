#pragma once

// The remote browser and the remote file dialog against a loopback server
// (tests/net/loopback-servers.sh, run by the fixture of the `net` label): one
// account in the real account store, the real network manager with the
// program's window host, and a folder of the account's own on the server:
//
//   sub/           a folder
//   sub/inner.txt  "inner"
//   notes.txt      "notes"
//   backup.ZIP     "zip"
//
// The account is named "loopback", starts in that folder (remote.Remote("")),
// holds at most two connections, filters its listings itself and has
// `local`, an empty folder, as its local root; `properties` are laid over it,
// such as {{"Filter Type", "FilterTypeRemote"}}. A test of the `gui+net`
// label, its sources listing this file's source:
//
//   RemoteWindowRig rig(olvex::test::kLoopbackServers[0]);
//   NetFileDialog& dialog = rig.ShowFileDialog();
//   ASSERT_TRUE(rig.Connect(dialog)) << Describe(dialog);
//   // drive the dialog; rig.remote.Local("notes.txt") is the file on the
//   // server's disk, rig.local / "notes.txt" a download into the local root
//
// Its end closes the windows, waits for the network threads and takes the
// test's question and modal runner (netui/NetModalSeam.h) away again.

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "Net/manager/NetworkManager.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/TempDir.h"

class NetBrowserDialog;
class NetFileDialog;
class NetRemoteWindowBase;
class NetWindows;

namespace olvex::test {

class RemoteWindowRig {
public:
    explicit RemoteWindowRig(const LoopbackServer& server,
                             std::initializer_list<std::pair<const wxString, wxString>> properties = {});
    ~RemoteWindowRig();
    RemoteWindowRig(const RemoteWindowRig&) = delete;
    RemoteWindowRig& operator=(const RemoteWindowRig&) = delete;

    // The window shown, as the program's commands show it; not yet connected.
    NetBrowserDialog& ShowBrowser();
    NetFileDialog& ShowFileDialog(const qor::NetCommandInfo& info = {});
    // Clicks the window's connect button and waits until it lists the
    // account's folder; false after a minute.
    bool Connect(NetRemoteWindowBase& window);

    RemoteFixture remote;
    TempDir local;
    wxString accountId;
    AccountFiles files;
    qor::NetworkManager manager;
    NetWindows* windows = nullptr;

private:
    AccountProperties Account(std::initializer_list<std::pair<const wxString, wxString>> properties);
};

// A test parameterised by the loopback server; it fails at once when the
// servers are not running.
class LoopbackWindowTest : public ::testing::TestWithParam<LoopbackServer> {
protected:
    void SetUp() override;
};

// How long a wait for the server may take, in milliseconds.
constexpr int kRemoteWait = 60000;

// Until `window` is idle (its close button says "Close" again), showing
// `folder`; SFTP reports folders with a trailing "/". False after a minute.
bool WaitListed(const NetRemoteWindowBase& window, const wxString& folder);
// What a failed wait shows of `window`: its account, folder and status text.
std::string Describe(const NetRemoteWindowBase& window);
// The button `id` of `window` clicked, as the button's own event.
void ClickButton(wxWindow& window, wxWindowID id);

}  // namespace olvex::test

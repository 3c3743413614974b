// Password requests of network threads answered through the manager, and
// the manager's shutdown while threads transfer or wait for a password.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "accounts/CredentialCache.h"
#include "accounts/PasswordPrompt.h"
#include "protocols/NetStartup.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/protocols/NetEventRecorder.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

using olvex::test::PumpUntil;
using namespace std::chrono_literals;

namespace {

// A port of 127.0.0.1 that nothing listens on.
wxString ClosedPort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return wxString::Format("%d", ntohs(address.sin_port));
}

// Account "{fake}" runs on fake protocols; "{real}" is a real FTP account
// on a closed port whose password is asked for at each login.
class NetManagerShutdown : public ::testing::Test {
protected:
    NetManagerShutdown()
    {
        manager.EnsureAccountsLoaded();
        ForgetCachedPassword("{real}");
    }
    ~NetManagerShutdown() override { SetPasswordPrompt(nullptr); }

    // The browser connects to the real account: its login asks for the password.
    void Connect()
    {
        wxString threadId;
        qor::NetThreadFileBased* thread = manager.GetRegisteredThread("{real}", "{browser}", threadId, true);
        ASSERT_NE(thread, nullptr);
        ASSERT_TRUE(thread->QueueConnect("{browser}", "c"));
    }

    qor::NetThreadMaker Threads()
    {
        const qor::NetThreadMaker fake = olvex::test::FakeThreads(script);
        return [fake](const AccountProperties& account, wxEvtHandler* owner) {
            return account.at("Account Id") == "{real}" ? qor::MakeNetThread(account, owner) : fake(account, owner);
        };
    }

    std::shared_ptr<olvex::test::FakeScript> script = std::make_shared<olvex::test::FakeScript>();
    olvex::test::AccountFiles files{{olvex::test::FakeAccount("{fake}"),
                                     olvex::test::TestAccount("{real}", "anna", "",
                                                              {{"Save Password", "false"},
                                                               {"Cache Password", "true"},
                                                               {"Port", ClosedPort()},
                                                               {"Connection Limit", "1"}})}};
    olvex::test::NetEventRecorder listener;
    qor::NetworkManager manager{olvex::test::ManagerConfig(files, &listener, {qor::AllCommandEvents}), Threads()};
};

TEST_F(NetManagerShutdown, APasswordRequestIsAnsweredThroughThePrompt)
{
    int asked = 0;
    SetPasswordPrompt([&](wxWindow* parent, bool passphrase, const wxString&) {
        ++asked;
        EXPECT_EQ(parent, nullptr);
        EXPECT_FALSE(passphrase);
        return wxString("secret");
    });
    Connect();
    ASSERT_TRUE(PumpUntil([&] { return !listener.Events(qor::NET_EVENT_CONNECT_ONLY).empty(); }));
    // The login waited for the answer: its result comes only after it.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(listener.Events(qor::NET_EVENT_CONNECT_ONLY)[0]->Result);  // nothing listens there
}

TEST_F(NetManagerShutdown, ShutdownStopsATransferAndAPasswordWaitAndEveryThreadEnds)
{
    ASSERT_TRUE(qor::NetInitialize(wxString()));
    script->blocking = {"Download"};
    wxString threadId;
    qor::NetThreadFileBased* transfer = manager.GetRegisteredThread("{fake}", "{browser}", threadId, true);
    ASSERT_TRUE(transfer->QueueDownload("/pub", "big.iso", "/tmp/big.iso", "{browser}", "d", {}));
    ASSERT_TRUE(script->WaitUntilHeld("Download"));

    // The user closes the program while the login's password prompt is open.
    int asked = 0;
    SetPasswordPrompt([&](wxWindow*, bool, const wxString&) {
        ++asked;
        EXPECT_TRUE(manager.IsAnyThreadBusy());
        EXPECT_TRUE(manager.SaveStateAndCloseWindows());
        EXPECT_TRUE(manager.HasNoThreads());
        EXPECT_TRUE(manager.WaitForThreads(20s));
        return wxString("too late");
    });
    Connect();
    ASSERT_TRUE(PumpUntil([&] { return asked == 1; }));
    EXPECT_TRUE(manager.WaitForThreads(0ms));
    EXPECT_TRUE(manager.HasNoThreads());
    EXPECT_FALSE(manager.IsAnyThreadBusy());
    // The late answer went nowhere; no thread asks again.
    EXPECT_TRUE(GetCachedPassword("{real}").empty());
    olvex::test::PumpFor(50ms);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(5s));
    EXPECT_TRUE(qor::NetCleanup());
}

TEST_F(NetManagerShutdown, ADeletedManagerHasWaitedForItsThreads)
{
    script->blocking = {"Delete"};
    auto owned = std::make_unique<qor::NetworkManager>(olvex::test::ManagerConfig(files), Threads());
    ASSERT_TRUE(owned->EnsureAccountsLoaded());
    ASSERT_TRUE(owned->DeleteRemoteFile("/f", "{fake}", "q", {}));
    ASSERT_TRUE(script->WaitUntilHeld("Delete"));
    owned.reset();
    EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(5s));
    // What the thread posted on its way out went with the manager.
    olvex::test::PumpFor(50ms);
}

}  // namespace

// The network manager's accounts and its registry of network threads, over
// threads of fake protocols.
#include <map>

#include <gtest/gtest.h>

#include "Net/NetEventTypes.h"
#include "accounts/AccountEventData.h"
#include "protocols/NetThreadFileBased.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"

using olvex::test::AccountFiles;
using olvex::test::FakeAccount;
using olvex::test::PumpUntil;

namespace {

// Follows one changed value through the event, the save and a second manager that reads the store
// anew. Constructing a manager loads nothing, which is why the first count is 0.
TEST(NetManagerAccounts, LoadSaveAndCopyGoThroughTheStore)
{
    AccountFiles files({FakeAccount("{a}"), FakeAccount("{b}")});
    {
        qor::NetworkManager manager(olvex::test::ManagerConfig(files));
        EXPECT_EQ(manager.CopyAccounts().GetAccounts().size(), 0u);
        ASSERT_TRUE(manager.EnsureAccountsLoaded());
        EXPECT_EQ(manager.CopyAccounts().GetAccounts().size(), 2u);
        // Nothing changed: nothing is written.
        EXPECT_FALSE(manager.SaveAccountsLocked());

        auto* change = new qor::AccountEventData(qor::AccountEventSetValue);
        change->AccountId = "{b}";
        change->Key = "Remote Last Directory";
        change->Value = "/pub";
        qor::PostPayloadEvent(&manager, qorEVT_NET_ACCOUNT, qor::AccountEventSetValue, change);
        // The posted event is handled only when the event loop runs, so the test pumps until the
        // account shows up as changed. Saving earlier would find nothing to write.
        ASSERT_TRUE(PumpUntil([&] { return !manager.CopyAccounts().GetChanged().empty(); }));
        EXPECT_TRUE(manager.SaveStateAndCloseWindows());
    }
    // The first manager is gone by now, so "/pub" can only come from the store.
    qor::NetworkManager again(olvex::test::ManagerConfig(files));
    ASSERT_TRUE(again.EnsureAccountsLoaded());
    EXPECT_EQ(again.CopyAccounts().GetProperties("{b}")["Remote Last Directory"], "/pub");

    qor::NetManagerConfig nowhere;
    // No store answers to this locator, so loading fails, and saving must fail as well.
    nowhere.accountStoreLocator = "unknown://";
    qor::NetworkManager without(nowhere);
    EXPECT_FALSE(without.EnsureAccountsLoaded());
    EXPECT_FALSE(without.SaveAccountsLocked());
}

// One request of a registrant: what it runs on the thread it gets.
enum class Work { None, Busy, Download };

// Steps run in order, and each one's outcome depends on the work that earlier steps left running.
struct Step {
    const char* registrant;
    Work work;
    // Which thread it gets: a new one, the one of an earlier step, the
    // account's first in id order, or none.
    enum { New = -1, First = -2, Null = -3 };
    // Zero or more is the index of the earlier step whose thread is expected; the negative values
    // are the special cases above.
    int gets;
};

// A null limit makes an account without the setting, and threads is the number the account must
// have after the last step.
struct RegistryCase {
    const char* name;
    const char* limit;
    std::vector<Step> steps;
    size_t threads;
};

class NetManagerRegistry : public ::testing::TestWithParam<RegistryCase> {};

// Asks for a thread step by step and compares it with the expected one. The gate holds each Delete
// and Download, so a thread given work stays busy until the end and the choice made for the next
// step does not depend on timing.
TEST_P(NetManagerRegistry, GivesEachRegistrantItsThread)
{
    const RegistryCase& c = GetParam();
    AccountFiles files({FakeAccount("{a}", c.limit)});
    auto script = std::make_shared<olvex::test::FakeScript>();
    olvex::test::Gate gate({"Delete", "Download"});
    script->hook = gate.Hook();
    qor::NetworkManager manager(olvex::test::ManagerConfig(files), olvex::test::FakeThreads(script));
    ASSERT_TRUE(manager.EnsureAccountsLoaded());

    std::vector<qor::NetThreadFileBased*> got;
    std::map<wxString, wxString> threadOf;  // each registrant passes the thread it has
    int held = 0;
    for (const Step& step : c.steps) {
        // A reference into the map: it starts empty for a new registrant, and the manager writes
        // the id of the thread it gives, which the registrant's next step then passes in.
        wxString& threadId = threadOf[step.registrant];
        qor::NetThreadFileBased* thread = manager.GetRegisteredThread("{a}", step.registrant, threadId, true);
        // Taken before this step's thread is added, so that New can check that no earlier step got
        // the same one.
        const std::vector<qor::NetThreadFileBased*> before(got.begin(), got.end());
        switch (step.gets) {
        case Step::Null: EXPECT_EQ(thread, nullptr) << c.name; break;
        case Step::New:
            EXPECT_NE(thread, nullptr) << c.name;
            EXPECT_EQ(std::count(before.begin(), before.end(), thread), 0) << c.name;
            break;
        case Step::First: EXPECT_EQ(thread, manager.GetAccountThreads("{a}").front()) << c.name; break;
        // Here gets is an index: 0 expects the thread of the first step.
        default: EXPECT_EQ(thread, got[step.gets]) << c.name;
        }
        got.push_back(thread);
        if (thread == nullptr)
            continue;
        // Every registrant is registered on the thread it got, even one that
        // waits behind busy threads.
        EXPECT_EQ(threadId, thread->GetId()) << c.name;
        EXPECT_TRUE(manager.IsRegistered(threadId, step.registrant)) << c.name;
        // The two kinds of work differ for the registrant's next request: during a Delete it gets
        // the same thread back, during a Download a second one if the limit allows.
        if (step.work == Work::Busy) {
            EXPECT_TRUE(thread->QueueDelete("/f", step.registrant, "r", {}));
        } else if (step.work == Work::Download) {
            EXPECT_TRUE(thread->QueueDownload("/", "f", "/tmp/f", step.registrant, "r", {}));
        }
        if (step.work != Work::None) {
            // Waiting here makes sure the thread is busy before the next step asks. Since held
            // work never ends, the count grows by one each time. A step may have work only if its
            // thread is idle: a command queued behind another would never reach the gate, and the
            // wait would time out.
            ASSERT_TRUE(gate.WaitForHeld(++held)) << c.name;
        }
    }
    EXPECT_EQ(manager.GetAccountThreads("{a}").size(), c.threads) << c.name;
    // A registrant given a second thread keeps its first registration.
    for (size_t n = 0; n < c.steps.size(); ++n)
        EXPECT_TRUE(got[n] == nullptr || manager.IsRegistered(got[n]->GetId(), c.steps[n].registrant)) << c.name;
    // The manager is declared after the gate and so destroyed before it; opening here lets the
    // held commands finish first.
    gate.Open();
}

// In the first case r1 and r2 use up the limit of two and both are busy, so r3 shares the first
// thread. Where r2 is idle, r3 gets that one instead, index 1. GoogleTest allows only letters,
// digits and underscores in these names, so the tests are called by index and the sentence appears
// in the failure message.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetManagerRegistry,
    ::testing::Values(
        RegistryCase{"three busy registrants on a limit of two: the third waits on the first thread",
                     "2",
                     {{"r1", Work::Busy, Step::New}, {"r2", Work::Busy, Step::New}, {"r3", Work::None, Step::First}},
                     2},
        RegistryCase{"a registrant gets its idle thread again",
                     "2",
                     {{"r1", Work::None, Step::New}, {"r1", Work::None, 0}},
                     1},
        RegistryCase{"a registrant gets its thread again while it runs a short command",
                     "2",
                     {{"r1", Work::Busy, Step::New}, {"r1", Work::None, 0}},
                     1},
        RegistryCase{"a downloading thread gives its registrant a second one",
                     "2",
                     {{"r1", Work::Download, Step::New}, {"r1", Work::None, Step::New}},
                     2},
        RegistryCase{"at the limit the first idle thread is shared",
                     "2",
                     {{"r1", Work::Busy, Step::New}, {"r2", Work::None, Step::New}, {"r3", Work::None, 1}},
                     2},
        RegistryCase{"a limit of 0 makes no thread", "0", {{"r1", Work::None, Step::Null}}, 0},
        RegistryCase{"no limit makes no thread", nullptr, {{"r1", Work::None, Step::Null}}, 0}),
    [](const ::testing::TestParamInfo<RegistryCase>& info) { return "case" + std::to_string(info.index); });

// The limit of 1 means that a second registrant has to share the account's thread. The manager is
// declared last, so it is destroyed before the script and the files.
class NetManagerThreads : public ::testing::Test {
protected:
    NetManagerThreads() { manager.EnsureAccountsLoaded(); }

    AccountFiles files{{FakeAccount("{a}", "1")}};
    std::shared_ptr<olvex::test::FakeScript> script = std::make_shared<olvex::test::FakeScript>();
    qor::NetworkManager manager{olvex::test::ManagerConfig(files), olvex::test::FakeThreads(script)};
};

// Both refusals must leave the id empty and register nothing. The delete shows that a request for
// an unknown account is turned down at once with false.
TEST_F(NetManagerThreads, NoThreadForAnUnknownAccountOrWithoutCreate)
{
    wxString threadId;
    EXPECT_EQ(manager.GetRegisteredThread("{unknown}", "r", threadId, true), nullptr);
    EXPECT_EQ(manager.GetRegisteredThread("{a}", "r", threadId, false), nullptr);
    EXPECT_TRUE(threadId.empty());
    EXPECT_TRUE(manager.HasNoThreads());
    EXPECT_FALSE(manager.DeleteRemoteFile("/f", "{unknown}", "req", {}));
}

TEST_F(NetManagerThreads, TheLastUnregisterStopsTheThreadAndItLeavesTheMapsAtOnce)
{
    wxString first, second;
    qor::NetThreadFileBased* thread = manager.GetRegisteredThread("{a}", "r1", first, true);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(manager.GetRegisteredThread("{a}", "r2", second, true), thread);
    EXPECT_EQ(first, second);
    // With create off, a registrant gets back what it has.
    wxString again = first;
    EXPECT_EQ(manager.GetRegisteredThread("{a}", "r1", again, false), thread);

    // A stranger's call changes nothing, and r1's leaves the thread running because r2 is still
    // registered on it.
    manager.UnregisterThread("{a}", "someone else", first);
    manager.UnregisterThread("{a}", "r1", first);
    EXPECT_FALSE(manager.HasNoThreads());
    EXPECT_FALSE(manager.IsRegistered(first, "r1"));
    manager.UnregisterThread("{a}", "r2", first);
    // Checked without pumping: the thread leaves the registry during the call itself, though it
    // may still be running.
    EXPECT_TRUE(manager.HasNoThreads());
    EXPECT_FALSE(manager.IsAnyThreadBusy());
    // The stopped thread ends, is joined and deleted on its exit event.
    EXPECT_TRUE(PumpUntil([&] { return manager.WaitForThreads(std::chrono::milliseconds(0)); }));
}

TEST_F(NetManagerThreads, AThreadThatEndsOnItsOwnIsReplaced)
{
    wxString threadId;
    qor::NetThreadFileBased* thread = manager.GetRegisteredThread("{a}", "r1", threadId, true);
    ASSERT_NE(thread, nullptr);
    // Stops the thread behind the manager's back. The manager learns of it from an event, so the
    // registry empties only once the loop is pumped.
    thread->Stop();
    ASSERT_TRUE(PumpUntil([&] { return manager.HasNoThreads(); }));
    // Passes the id of the ended thread, as a registrant that has not noticed would; it must be
    // replaced by a new one.
    wxString next = threadId;
    qor::NetThreadFileBased* replacement = manager.GetRegisteredThread("{a}", "r1", next, true);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(next, threadId);
}

// The order matters: the account changes while the Delete is held, so the thread cannot take the
// settings until the gate opens.
TEST_F(NetManagerThreads, ABusyThreadIsSeenAndAChangedAccountReachesItsThreads)
{
    olvex::test::Gate gate({"Delete"});
    script->hook = gate.Hook();
    wxString threadId;
    qor::NetThreadFileBased* thread = manager.GetRegisteredThread("{a}", "r1", threadId, true);
    ASSERT_TRUE(thread->QueueDelete("/f", "r1", "q", {}));
    ASSERT_TRUE(gate.WaitForHeld(1));
    EXPECT_TRUE(manager.IsAnyThreadBusy());

    // A new list with the account changed: its thread takes the new settings
    // after the running command (the protocol disconnects first).
    qor::AccountList list = manager.CopyAccounts();
    list.Insert(FakeAccount("{a}", "1", {{"Port", "2121"}}));
    auto* replace = new qor::AccountEventData(qor::AccountEventReplaceList);
    replace->SetAccountList(list);
    qor::PostPayloadEvent(&manager, qorEVT_NET_ACCOUNT, qor::AccountEventReplaceList, replace);
    // The new port in the URL shows that the manager has handled the event, while the thread is
    // still in its command.
    ASSERT_TRUE(PumpUntil([&] { return manager.GetAccountURL("{a}", "/pub") == "ftp://example.org:2121/pub"; }));
    gate.Open();
    // A Disconnect as the last recorded call shows that the thread has finished the Delete and
    // gone on to the new settings.
    ASSERT_TRUE(PumpUntil([&] {
        const std::vector<std::string> calls = script->Calls();
        return !calls.empty() && calls.back() == "Disconnect()";
    }));
    EXPECT_FALSE(manager.IsAnyThreadBusy());
}

}  // namespace

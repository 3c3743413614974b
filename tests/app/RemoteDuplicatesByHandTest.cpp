// The duplicates panel's remote button as a person uses it, against the
// loopback FTP server: a folder picked in the remote file dialog becomes a
// search path, and a duplicates search runs over it without bringing up the
// transfer queue.

#include <filesystem>
#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "app/frame/main.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/support/Person.h"
#include "views/OutputSetup.h"
#include "views/ovFDOutput.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::MainFrame;
using olvex::test::Person;

// The remote folder lives as long as the case's program.
std::unique_ptr<olvex::test::RemoteFixture>& Remote()
{
    static std::unique_ptr<olvex::test::RemoteFixture> remote;
    return remote;
}

FDSetup* DuplicatesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFDSetup();
}

OLVEX_BEFORE_START(RemoteDuplicatesByHand, TheRemoteButtonAddsAPickedFolderThatTheSearchGoesThrough)
{
    // The program starts in duplicates mode, as the person left it.
    std::filesystem::create_directories(home + "/.config/Qorsoft/Olvex");
    std::ofstream(home + "/.config/Qorsoft/Olvex/ov.conf_vol") << "[Settings]\nConfig Version=5\nmode=1\n";
    if (!olvex::test::LoopbackServers::Get().Running())
        return;
    Remote() = std::make_unique<olvex::test::RemoteFixture>(olvex::test::kLoopbackServers[0], "by-hand");
    Remote()->MakeFolder("a");
    Remote()->MakeFolder("b");
    Remote()->Write("a/twin.txt", "same words\n");
    Remote()->Write("b/twin.txt", "same words\n");
    Remote()->Write("b/single.txt", "other words\n");
    AccountProperties account = Remote()->Account();
    account["Account Name"] = "loopback";
    account["Initial Directory"] = Remote()->Remote("");
    account["Connection Limit"] = "2";
    qor::AccountList accounts;
    accounts.Insert(account);
    const std::unique_ptr<qor::AccountStore> store(
        CreateAccountStore(BuildDefaultAccountLocator(wxString::FromUTF8(home + "/.config"))));
    if (store == nullptr || !store->Save(accounts))
        Remote().reset();
}

TEST(RemoteDuplicatesByHand, TheRemoteButtonAddsAPickedFolderThatTheSearchGoesThrough)
{
    ASSERT_TRUE(Remote()) << "the loopback servers are not running (OLVEX_NET_SERVERS), or the account was not stored";
    Person person;
    ASSERT_TRUE(Eventually([] { return DuplicatesPanel()->IsShownOnScreen(); }));

    person.Click(person.Where([] { return DuplicatesPanel()->FindWindow(FDSetup::ID_ADD_REMOTE); }));
    ASSERT_TRUE(person.WaitForWindow("FTP Open")) << person.Screenshot("RemoteDuplicatesByHand-no-dialog");
    person.Click("FTP Open", "Connect");
    ASSERT_TRUE(person.Find("FTP Open", "b", 60s).Found()) << person.Screenshot("RemoteDuplicatesByHand-no-listing");
    person.Screenshot("RemoteDuplicatesByHand-dialog");
    person.Click("FTP Open", "Add");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    ASSERT_TRUE(Eventually([] {
        const wxArrayString paths = DuplicatesPanel()->GetSearchLocationList().GetPaths();
        return paths.size() == 1 && paths[0].StartsWith("QORNET::");
    })) << person.Screenshot("RemoteDuplicatesByHand-no-path");

    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually([] {
        return !MainFrame()->IsSearchRunning() && MainFrame()->GetOutputSetup()->GetDuplicatesOutput()->GetRowCount() == 2;
    }, 90s)) << person.Screenshot("RemoteDuplicatesByHand-no-rows");
    person.Screenshot("RemoteDuplicatesByHand-found");
    // The search's own downloads stay out of the transfer queue.
    EXPECT_FALSE(person.SeesWindow("Uploads/Downloads"));
    Remote().reset();
}

}  // namespace

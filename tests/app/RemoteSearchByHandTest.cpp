// A find in files of a remote folder as a person runs it, with the
// temporary folder on a small disk, as many desktops have it: the copies
// and the results fill it. The search ends with its Messages page in front,
// telling the folder whose disk is full, so that the person reads first why
// the list is not whole; the list still ends with its summary.

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "app/frame/main.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "search/SearchResultDataStore.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/RemoteFixture.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/support/Person.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovMessageCtrlVirtual.h"
#include "views/ovOutputNotebook.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::Eventually;
using olvex::test::MainFrame;
using olvex::test::Person;

// What the case holds while its program runs: the remote folder, and the
// small disk under the program's temporary folder.
struct Scene {
    std::unique_ptr<olvex::test::RemoteFixture> remote;
    std::unique_ptr<olvex::test::SmallDisk> disk;
    std::string why;  // why there is none
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

FWSetup* FindFilesPanel()
{
    return MainFrame()->GetFinderSetup()->GetFWSetup();
}

ovFWOutput* FindFilesOutput()
{
    return MainFrame()->GetOutputSetup()->GetFindFilesOutput();
}

// 300 files of 20 KB on the server, 6 MB, every line of them found, with
// 3 MB of room under the program's temporary folder for their copies and
// the results.
OLVEX_BEFORE_START(RemoteSearchByHand, AFullTemporaryDiskEndsTheSearchWithItsMessagesInFront)
{
    Scene& scene = TheScene();
    if (!olvex::test::LoopbackServers::Get().Running()) {
        scene.why = "the loopback servers are not running (OLVEX_NET_SERVERS)";
        return;
    }
    // The person session's temporary folder (TMPDIR), made before the start.
    scene.disk = std::make_unique<olvex::test::SmallDisk>(home + "/t", 3 * 1024 * 1024);
    if (!scene.disk->IsMounted()) {
        scene.why = scene.disk->Reason();
        scene.disk.reset();
        return;
    }
    scene.remote = std::make_unique<olvex::test::RemoteFixture>(olvex::test::kLoopbackServers[0], "full-disk");
    for (int file = 0; file < 300; ++file) {
        std::string content;
        for (int line = 0; line < 200; ++line)
            content += "needle " + std::to_string(file) + ":" + std::to_string(line) + " " + std::string(90, 'x') +
                       "\n";
        scene.remote->Write("file" + std::to_string(file) + ".txt", content);
    }
    AccountProperties account = scene.remote->Account();
    account["Account Name"] = "loopback";
    account["Initial Directory"] = scene.remote->Remote("");
    account["Connection Limit"] = "2";
    qor::AccountList accounts;
    accounts.Insert(account);
    const std::unique_ptr<qor::AccountStore> store(
        CreateAccountStore(BuildDefaultAccountLocator(wxString::FromUTF8(home + "/.config"))));
    if (store == nullptr || !store->Save(accounts)) {
        scene.why = "the account was not stored";
        scene.remote.reset();
    }
}

TEST(RemoteSearchByHand, AFullTemporaryDiskEndsTheSearchWithItsMessagesInFront)
{
    // The disk goes with the case, however it ends.
    struct Unmount {
        ~Unmount() { TheScene() = Scene(); }
    } unmount;
    ASSERT_TRUE(TheScene().remote) << TheScene().why;
    Person person;
    ASSERT_TRUE(Eventually([] { return FindFilesPanel()->IsShownOnScreen(); }));

    person.Click(person.Where([] { return FindFilesPanel()->FindWindow(10963); }));
    ASSERT_TRUE(person.WaitForWindow("FTP Open")) << person.Screenshot("RemoteSearchByHand-no-dialog");
    person.Click("FTP Open", "Connect");
    ASSERT_TRUE(person.Find("FTP Open", "file0.txt", 60s).Found())
        << person.Screenshot("RemoteSearchByHand-no-listing");
    person.Click("FTP Open", "Add");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    ASSERT_TRUE(Eventually([] {
        const wxArrayString paths = FindFilesPanel()->GetSearchLocationList().GetPaths();
        return paths.size() == 1 && paths[0].StartsWith("QORNET::");
    })) << person.Screenshot("RemoteSearchByHand-no-path");

    person.Click("Olvex", "File contents");
    person.TypeInto(person.Where([] { return FindFilesPanel()->GetFindWhatCtrl(); }), "needle");
    person.Click("Olvex", "Start");
    ASSERT_TRUE(Eventually(
        [] { return FindFilesPanel()->IsIdle() && FindFilesPanel()->IsSearchDone() && !MainFrame()->IsSearchRunning(); },
        240s))
        << person.Screenshot("RemoteSearchByHand-not-ended");

    // What the person sees first: the messages, the folder whose disk is
    // full among them, not a list that looks whole.
    EXPECT_TRUE(Eventually([] { return FindFilesOutput()->GetSelection() == ovFWOutput::kMessagesPage; }))
        << person.Screenshot("RemoteSearchByHand-results-in-front");
    person.StillPixels(person.Where([] { return FindFilesOutput()->GetNotebook()->GetMessageList(); }).rect);
    person.Screenshot("RemoteSearchByHand-messages");
    const wxString messages = olvex::test::OnMain<wxString>([] { return FindFilesOutput()->GetMessagesText(); });
    // The copies' and the results', each naming the temporary folder.
    const wxString folder = "\r\nTemporary folder: " + wxString::FromUTF8(olvex::test::Home()) + "/t\r\n";
    EXPECT_TRUE(messages.Contains("\nThe disk of the temporary folder is full (" + wxString(std::strerror(ENOSPC)) +
                                  ")." + folder))
        << messages;
    EXPECT_TRUE(messages.Contains("\nThe search is incomplete: the disk of the temporary folder is full." + folder))
        << messages;
    EXPECT_TRUE(messages.Contains("\nThe search is incomplete: not every remote file")) << messages;
    EXPECT_FALSE(messages.Contains("/index/") || messages.Contains("{")) << "an internal folder named: " << messages;
    // The list of what was copied and searched still ends with its summary.
    EXPECT_TRUE(olvex::test::OnMain<bool>([] {
        qor::SearchResultDataStore* store = MainFrame()->GetResultStore(0);
        SearchResultItem last;
        return store->GetCount() > 1 && store->GetItem(store->GetCount() - 1, last) && last.Summary != 0;
    }));
}

}  // namespace

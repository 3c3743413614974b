// The remote windows as a person meets them, against the loopback servers:
// accounts added in the account manager, servers trusted by a click,
// passwords asked again after a refused login, listings after Connect, new
// folders in the folder tree, a delete in the queue, and the question when
// the program ends with a connection open.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "dialogs/SearchPathListCtrl.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "netui/NetQueueItem.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::LoopbackServers;
using olvex::test::Person;
using olvex::test::Spot;

std::string Server(const std::string& key)
{
    return LoopbackServers::Get()[key];
}

std::string TrustFile(const char* name)
{
    return olvex::test::SettingsFolder() + "/" + name;
}

std::string Pin(const std::string& portKey, const std::string& fingerprint)
{
    return "127.0.0.1:" + Server(portKey) + " " + fingerprint + "\n";
}

// Stores the accounts as an earlier session of the account manager left them.
void StoreAccounts(const std::string& home, const std::vector<qor::NetAccountProperties>& records)
{
    const std::unique_ptr<qor::AccountStore> store(
        CreateAccountStore(BuildDefaultAccountLocator(wxString::FromUTF8(home + "/.config"))));
    ASSERT_TRUE(store);
    qor::AccountList accounts;
    for (const qor::NetAccountProperties& record : records)
        accounts.Insert(record);
    ASSERT_TRUE(store->Save(accounts));
}

// The FTP account of the loopback user, with its password saved, shown in
// the Remote page's layout `displayType`, starting in `initialFolder`.
qor::NetAccountProperties SavedFtpAccount(const wxString& name, const wxString& displayType,
                                          const wxString& initialFolder = wxString())
{
    qor::NetAccountProperties account = olvex::test::LoopbackAccount("FTP", "PORT_FTP");
    account["Account Name"] = name;
    account["Display Type"] = displayType;
    account["Connection Limit"] = "4";
    account["Initial Directory"] = initialFolder;
    return account;
}

// A folder of the server's home, named for this case, made afresh.
std::string ServerFolder(const std::string& name)
{
    const std::string path = Server("FTP_HOME") + "/" + name;
    wxFileName::Rmdir(wxString::FromUTF8(path), wxPATH_RMDIR_RECURSIVE);
    wxFileName::Mkdir(wxString::FromUTF8(path), 0700, wxPATH_MKDIR_FULL);
    return path;
}

// The folder of the server's home as the account reaches it: the user is
// locked into that home when the servers run as root.
wxString AccountFolder(const std::string& name)
{
    const std::string home = ::getuid() == 0 ? std::string() : Server("FTP_HOME");
    return wxString::FromUTF8(home + "/" + name + "/");
}

// Whether the window shows `text` in one of its labels or fields within `timeout`.
bool WaitForText(const Person& person, const wxString& title, const wxString& text,
                 std::chrono::milliseconds timeout = 30s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!person.TextOf(title).Contains(text)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(200ms);
    }
    return true;
}

// A picture of the screen once the program has drawn what it just changed.
void Picture(const Person& person, const std::string& name)
{
    std::this_thread::sleep_for(1500ms);
    person.Screenshot(name);
}

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

// Adds an account in the account manager as a person fills its form.
void AddAccount(Person& person, const std::string& name, const wxString& protocol, const std::string& portKey,
                const std::string& password)
{
    person.ChooseMenu({"File", "FTP Account Manager"});
    ASSERT_TRUE(person.WaitForWindow("Account Manager"));
    person.Click("Account Manager", "Add Account");
    person.TypeInto(person.FieldAfter("Account Manager", "Account Name:"), name);
    person.Choose(person.FieldAfter("Account Manager", "Protocol:"), protocol);
    person.TypeInto(person.FieldAfter("Account Manager", "Server Hostname:"), "127.0.0.1");
    person.TypeInto(person.FieldAfter("Account Manager", "Port:"), Server(portKey));
    person.TypeInto(person.FieldAfter("Account Manager", "Username:"), Server("FTP_USER"));
    if (!password.empty())
        person.TypeInto(person.FieldAfter("Account Manager", "Password:"), password);
    Picture(person, "RemoteByHand-account-" + name.substr(name.rfind(' ') + 1));
    person.Click("Account Manager", "OK");
    ASSERT_TRUE(person.WaitUntilGone("Account Manager"));
}

// Opens an account's node on the Remote page with the pointer and the keyboard.
void ExpandAccount(Person& person, const wxString& name)
{
    person.Click(person.Find("Olvex", name));
    person.Key("Right");
}

void ChooseOnNode(Person& person, const wxString& node, std::initializer_list<wxString> path)
{
    person.RightClick(person.Find("Olvex", node));
    person.WaitForPopup();
    person.ChoosePopup(path);
}

TEST(RemoteByHand, AnFtpsServerIsTrustedByAClickAndAChangedCertificateIsAskedAboutApart)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    AddAccount(person, "Loopback FTPS", "FTPS - Control Only", "PORT_FTP", Server("FTP_PASSWORD"));
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback FTPS");

    // The certificate no authority vouches for is put to the person.
    ASSERT_TRUE(person.WaitForWindow("Unknown Server", 60s)) << person.Screenshot("RemoteByHand-no-trust-question");
    EXPECT_TRUE(person.TextOf("Unknown Server").Contains(wxString::FromUTF8(Server("CERT_SHA256"))))
        << person.TextOf("Unknown Server");
    Picture(person, "RemoteByHand-unknown-certificate");
    person.Click("Unknown Server", "Accept");
    ASSERT_TRUE(person.WaitUntilGone("Unknown Server")) << "Accept left the question open";
    EXPECT_TRUE(person.Find("Olvex", "hello.txt", 60s).Found()) << person.Screenshot("RemoteByHand-no-ftps-listing");
    EXPECT_EQ(olvex::test::ReadFile(TrustFile("trusted_certificates")), Pin("PORT_FTP", Server("CERT_SHA256")));

    // Connected again, the pinned certificate passes without a question.
    ChooseOnNode(person, "Loopback FTPS", {"Disconnect"});
    ExpandAccount(person, "Loopback FTPS");
    EXPECT_TRUE(person.Find("Olvex", "hello.txt", 60s).Found());
    EXPECT_FALSE(person.SeesWindow("Unknown Server"));

    // Another certificate than the pinned one: a question of its own with
    // both fingerprints, which Enter answers with a refusal.
    const std::string before = "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:"
                               "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF";
    std::ofstream(TrustFile("trusted_certificates"), std::ios::trunc) << Pin("PORT_FTP", before);
    ChooseOnNode(person, "Loopback FTPS", {"Disconnect"});
    ExpandAccount(person, "Loopback FTPS");
    ASSERT_TRUE(person.WaitForWindow("Server Certificate Changed", 60s))
        << person.Screenshot("RemoteByHand-no-change-question");
    const wxString question = person.TextOf("Server Certificate Changed");
    EXPECT_TRUE(question.Contains(before) && question.Contains(wxString::FromUTF8(Server("CERT_SHA256")))) << question;
    Picture(person, "RemoteByHand-changed-certificate");
    person.Key("Return");
    ASSERT_TRUE(person.WaitUntilGone("Server Certificate Changed"));
    const wxString refusal = "Error connecting: The server's certificate has changed and was refused. "
                             "Trusted certificate SHA-256: " + before + "; offered certificate SHA-256: " +
                             wxString::FromUTF8(Server("CERT_SHA256"));
    EXPECT_TRUE(person.Find("Olvex", refusal, 30s).Found()) << person.Screenshot("RemoteByHand-no-refusal");
    EXPECT_EQ(olvex::test::ReadFile(TrustFile("trusted_certificates")), Pin("PORT_FTP", before));

    // Only the explicit choice replaces the pin.
    ChooseOnNode(person, "Loopback FTPS", {"Refresh"});
    ASSERT_TRUE(person.WaitForWindow("Server Certificate Changed", 60s));
    Picture(person, "RemoteByHand-changed-certificate-again");
    person.Click("Server Certificate Changed", "Trust New Certificate");
    ASSERT_TRUE(person.WaitUntilGone("Server Certificate Changed")) << "the explicit choice left the question open";
    EXPECT_TRUE(person.Find("Olvex", "hello.txt", 60s).Found());
    EXPECT_EQ(olvex::test::ReadFile(TrustFile("trusted_certificates")), Pin("PORT_FTP", Server("CERT_SHA256")));
    Picture(person, "RemoteByHand-ftps-listed");
}

// The host key's fingerprint as `ssh-keygen -l` prints it.
std::string SshKeygenFingerprint(const std::string& publicKey)
{
    const std::string command = "ssh-keygen -l -f '" + publicKey + "'";
    FILE* output = ::popen(command.c_str(), "r");
    char line[512] = {};
    const bool read = output != nullptr && std::fgets(line, sizeof line, output) != nullptr;
    if (output != nullptr)
        ::pclose(output);
    const std::string text = read ? line : "";
    const size_t start = text.find("SHA256:");
    return start == std::string::npos ? std::string() : text.substr(start, text.find(' ', start) - start);
}

TEST(RemoteByHand, AnSftpHostKeyShowsAsSshKeygenShowsItAndARefusedPasswordIsAskedForAgain)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    AddAccount(person, "Loopback SFTP", "SFTP", "PORT_SFTP", std::string());
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback SFTP");

    // The prompt names whom the password is for; a wrong one goes no further
    // than a server the person trusts.
    ASSERT_TRUE(person.WaitForWindow("Password", 60s)) << person.Screenshot("RemoteByHand-no-password-prompt");
    const wxString whom = "olvex@127.0.0.1:" + wxString::FromUTF8(Server("PORT_SFTP")) + " (account \"Loopback SFTP\")";
    EXPECT_TRUE(person.TextOf("Password").Contains(whom)) << person.TextOf("Password");
    Picture(person, "RemoteByHand-password");
    person.Type("not-the-password");
    person.Key("Return");

    ASSERT_TRUE(person.WaitForWindow("Unknown Server", 60s)) << person.Screenshot("RemoteByHand-no-host-key-question");
    const std::string fingerprint = SshKeygenFingerprint(LoopbackServers::Get().Folder() + "/proftpd_host_key.pub");
    ASSERT_FALSE(fingerprint.empty());
    EXPECT_TRUE(person.TextOf("Unknown Server").Contains("Fingerprint: " + wxString::FromUTF8(fingerprint)))
        << person.TextOf("Unknown Server");
    Picture(person, "RemoteByHand-unknown-host-key");
    person.Click("Unknown Server", "Accept");

    // The refused password is said so, and asked for again.
    ASSERT_TRUE(WaitForText(person, "Password",
                            "The login to the account \"Loopback SFTP\" failed: Login failed. Please check login "
                            "credentials.",
                            60s))
        << person.Screenshot("RemoteByHand-no-second-prompt");
    Picture(person, "RemoteByHand-password-again");
    person.Type(Server("FTP_PASSWORD"));
    person.Key("Return");
    EXPECT_TRUE(person.Find("Olvex", "hello.txt", 60s).Found()) << person.Screenshot("RemoteByHand-no-sftp-listing");
    EXPECT_NE(olvex::test::ReadFile(TrustFile("known_hosts")).find("[127.0.0.1]:" + Server("PORT_SFTP")),
              std::string::npos);
    Picture(person, "RemoteByHand-sftp-listed");
}

OLVEX_BEFORE_START(RemoteByHand, TheRemoteWindowsListOnConnectAndShareOneAccountManager)
{
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1")});
}

TEST(RemoteByHand, TheRemoteWindowsListOnConnectAndShareOneAccountManager)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    // The browser lists the start folder on Connect.
    person.ChooseMenu({"File", "FTP Browser"});
    ASSERT_TRUE(person.WaitForWindow("Browser"));
    person.Click("Browser", "Connect");
    EXPECT_TRUE(person.Find("Browser", "hello.txt", 60s).Found()) << person.Screenshot("RemoteByHand-browser-empty");
    Picture(person, "RemoteByHand-browser-connected");
    person.Click("Browser", "Close");
    ASSERT_TRUE(person.WaitUntilGone("Browser"));

    // An edit not yet applied in the account manager opened from the menu...
    person.ChooseMenu({"File", "FTP Account Manager"});
    ASSERT_TRUE(person.WaitForWindow("Account Manager"));
    person.TypeInto(person.FieldAfter("Account Manager", "Account Name:"), "Renamed FTP");

    // ...is still there when the modal remote file dialog asks for the
    // account manager: the same window, now modal.
    person.Click(person.Where([] { return wxWindow::FindWindowById(10963); }));
    ASSERT_TRUE(person.WaitForWindow("FTP Open")) << person.Screenshot("RemoteByHand-no-file-dialog");
    person.Click("FTP Open", "Accounts");
    EXPECT_TRUE(person.Find("Account Manager", "Renamed FTP").Found()) << person.Screenshot("RemoteByHand-edit-lost");
    Picture(person, "RemoteByHand-account-manager-modal");
    person.Click("Account Manager", "OK");
    ASSERT_TRUE(person.WaitUntilGone("Account Manager"));

    // The file dialog lists the start folder on Connect, and hands back the
    // folder picked with one slash after the server.
    person.Click("FTP Open", "Connect");
    EXPECT_TRUE(person.Find("FTP Open", "hello.txt", 60s).Found()) << person.Screenshot("RemoteByHand-dialog-empty");
    Picture(person, "RemoteByHand-file-dialog-connected");
    person.Click("FTP Open", "Add");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    const wxString path = olvex::test::OnMain<wxString>([] {
        auto* list = dynamic_cast<SearchPathListCtrl*>(wxWindow::FindWindowById(10964));
        return list != nullptr && list->GetRowCount() > 0 ? list->GetRowText(list->GetRowCount() - 1) : wxString();
    });
    EXPECT_TRUE(path.EndsWith("ftp://olvex@127.0.0.1:" + wxString::FromUTF8(Server("PORT_FTP")) + "/")) << path;
}

OLVEX_BEFORE_START(RemoteByHand, TheFolderTreeMakesAndDeletesFoldersAndTheEndAsksWhileConnected)
{
    ServerFolder("byhand-tree");
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-tree"))});
}

TEST(RemoteByHand, TheFolderTreeMakesAndDeletesFoldersAndTheEndAsksWhileConnected)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback FTP");

    // In the folder tree a folder's menu makes a folder inside it.
    person.RightClick(person.Find("Olvex", "byhand-tree", 60s));
    const wxString menu = person.WaitForPopup();
    Picture(person, "RemoteByHand-folder-tree-menu");
    EXPECT_TRUE(menu.Contains("Make Directory") && menu.Contains("Create New File")) << menu;
    person.ChoosePopup({"Make Directory"});
    ASSERT_TRUE(person.Find("Olvex", "New Folder").Found());
    person.Key("ctrl+a");
    person.Type("made-by-hand");
    person.Key("Return");
    const std::string made = Server("FTP_HOME") + "/byhand-tree/made-by-hand";
    ASSERT_TRUE(olvex::test::Eventually([&] { return Exists(made); }, 60s)) << person.Screenshot("RemoteByHand-not-made");
    ASSERT_TRUE(person.Find("Olvex", "made-by-hand", 60s).Found());

    // Its delete ends in the queue as done.
    ChooseOnNode(person, "made-by-hand", {"Delete"});
    ASSERT_TRUE(person.WaitForWindow("Confirm Deletion"));
    person.Click("Confirm Deletion", "Yes");
    EXPECT_TRUE(olvex::test::Eventually([&] { return !Exists(made); }, 60s));
    ASSERT_TRUE(person.WaitForWindow("Uploads/Downloads"));
    EXPECT_TRUE(person.Find("Uploads/Downloads", "made-by-hand", 30s).Found());
    // The rows' texts are drawn by the program: read where the window shows them.
    const auto deleteDone = [] {
        std::function<bool(wxWindow*)> search = [&](wxWindow* parent) {
            for (wxWindow* child : parent->GetChildren()) {
                auto* row = dynamic_cast<NetQueueItem*>(child);
                if ((row != nullptr && row->GetStatusLabel()->GetLabel().StartsWith("Delete Complete")) || search(child))
                    return true;
            }
            return false;
        };
        for (wxWindow* top : wxTopLevelWindows)
            if (auto* window = dynamic_cast<wxTopLevelWindow*>(top);
                window != nullptr && window->GetTitle() == "Uploads/Downloads" && search(window))
                return true;
        return false;
    };
    EXPECT_TRUE(olvex::test::Eventually(deleteDone, 30s)) << person.Screenshot("RemoteByHand-delete-not-done");
    Picture(person, "RemoteByHand-delete-in-queue");

    // Ending the program with the account connected asks first; No keeps it.
    person.ChooseMenu({"File", "Exit"});
    ASSERT_TRUE(person.WaitForWindow("Active Remote Connections")) << person.Screenshot("RemoteByHand-no-exit-question");
    Picture(person, "RemoteByHand-exit-question");
    person.Click("Active Remote Connections", "No");
    ASSERT_TRUE(person.WaitUntilGone("Active Remote Connections"));
    EXPECT_TRUE(person.SeesWindow("Olvex"));
}

}  // namespace

// The remote windows as a person meets them, against the loopback servers:
// accounts added in the account manager, servers trusted by a click,
// passwords asked again after a refused login, listings after Connect, the
// file dialog handing back the initial folder it lists, new
// folders in the folder tree, a delete in the queue, the question when the
// program ends with a connection open, a found remote file's folder opened in
// the browser, a remote folder's address typed into the search setup and
// searched whole, and downloads stopped by Abort and by their row in the
// queue.

#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uri.h>
#include <wx/window.h>

#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/SearchPathListCtrl.h"
#include "views/OutputSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "protocols/NetStartup.h"
#include "tests/protocols/LoopbackFtpsServer.h"
#include "tests/protocols/LoopbackServers.h"
#include "tests/protocols/TestAccount.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThemeContrast.h"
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

// An account of the loopback user over `protocol`, with its password saved,
// shown in the Remote page's layout `displayType`, starting in `initialFolder`.
qor::NetAccountProperties SavedAccount(const wxString& protocol, const std::string& portKey, const wxString& name,
                                       const wxString& displayType, const wxString& initialFolder = wxString())
{
    qor::NetAccountProperties account = olvex::test::LoopbackAccount(protocol, portKey);
    account["Account Name"] = name;
    account["Display Type"] = displayType;
    account["Connection Limit"] = "4";
    account["Initial Directory"] = initialFolder;
    return account;
}

qor::NetAccountProperties SavedFtpAccount(const wxString& name, const wxString& displayType,
                                          const wxString& initialFolder = wxString())
{
    return SavedAccount("FTP", "PORT_FTP", name, displayType, initialFolder);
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

// The first row of the transfer queue that `wanted` takes; null when none
// does. The rows' texts are drawn by the program: read where the window shows
// them. Main thread only.
NetQueueItem* QueueRowWhere(const std::function<bool(const NetQueueItem&)>& wanted)
{
    std::function<NetQueueItem*(wxWindow*)> search = [&](wxWindow* parent) -> NetQueueItem* {
        for (wxWindow* child : parent->GetChildren()) {
            auto* row = dynamic_cast<NetQueueItem*>(child);
            if (row != nullptr && wanted(*row))
                return row;
            if (NetQueueItem* inside = search(child))
                return inside;
        }
        return nullptr;
    };
    wxWindow* queue = olvex::test::ShownTopLevel("Uploads/Downloads");
    return queue != nullptr ? search(queue) : nullptr;
}

NetQueueItem* QueueRowOf(const wxString& name)
{
    return QueueRowWhere([&name](const NetQueueItem& row) { return row.GetFileLabel()->GetLabel().Contains(name); });
}

// What the queue's row of `name` says of it; main thread only.
wxString QueueStatusOf(const wxString& name)
{
    NetQueueItem* row = QueueRowOf(name);
    return row != nullptr ? row->GetStatusLabel()->GetLabel() : wxString();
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

// Opens the remote file dialog from the search setup and connects it.
void ConnectFileDialog(Person& person)
{
    person.Click(person.Where([] { return wxWindow::FindWindowById(10963); }));
    ASSERT_TRUE(person.WaitForWindow("FTP Open")) << person.Screenshot("RemoteByHand-no-file-dialog");
    person.Click("FTP Open", "Connect");
}

// The place searched that the search setup lists last; main thread only.
wxString LastSearchPath()
{
    auto* list = dynamic_cast<SearchPathListCtrl*>(wxWindow::FindWindowById(10964));
    return list != nullptr && list->GetRowCount() > 0 ? list->GetRowText(list->GetRowCount() - 1) : wxString();
}

void ChooseOnNode(Person& person, const wxString& node, std::initializer_list<wxString> path)
{
    person.RightClick(person.Find("Olvex", node));
    person.WaitForPopup();
    person.ChoosePopup(path);
}

// Every label of the Remote page's tree, a line each; main thread only.
wxString RemoteTreeText()
{
    auto* tree = dynamic_cast<wxTreeCtrl*>(wxWindow::FindWindowById(14000));
    wxString text;
    std::function<void(const wxTreeItemId&)> read = [&](const wxTreeItemId& item) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
             child = tree->GetNextChild(item, cookie)) {
            text += tree->GetItemText(child) + "\n";
            read(child);
        }
    };
    if (tree != nullptr && tree->GetRootItem().IsOk())
        read(tree->GetRootItem());
    return text;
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

// An FTPS server of the next case's own: the shared one cannot be restarted.
std::unique_ptr<olvex::test::LoopbackFtpsServer> restartedServer;

OLVEX_BEFORE_START(RemoteByHand, AServerBackWithAnotherCertificateIsAskedAboutOnRefresh)
{
    restartedServer = std::make_unique<olvex::test::LoopbackFtpsServer>();
    if (!restartedServer->IsRunning())
        return;
    qor::NetAccountProperties account =
        olvex::test::TestAccount("{restarted}", restartedServer->User(), restartedServer->Password(),
                                 {{"Account Type", "AccountTypeFTPS"},
                                  {"Protocol", "FTPS - Control Only"},
                                  {"Port", wxString::Format("%d", restartedServer->Port())},
                                  {"Account Name", "Restarted FTPS"},
                                  {"Display Type", "1"},
                                  {"Connection Limit", "4"}});
    StoreAccounts(home, {account});
    // Its certificate trusted in an earlier session.
    const std::string settings = home + "/.config/Qorsoft/Olvex";
    wxFileName::Mkdir(wxString::FromUTF8(settings), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(settings + "/trusted_certificates")
        << "127.0.0.1:" << restartedServer->Port() << " " << restartedServer->Fingerprint() << "\n";
}

// The server was restarted with another certificate while its account was
// listed: Refresh logs in anew, asks about the change as the first connect
// does, and a refusal says that the certificate changed.
TEST(RemoteByHand, AServerBackWithAnotherCertificateIsAskedAboutOnRefresh)
{
    // Owned here, so that it stops when the case ends: the case's program ends
    // without destroying static objects.
    const std::unique_ptr<olvex::test::LoopbackFtpsServer> server = std::move(restartedServer);
    ASSERT_TRUE(server && server->IsRunning()) << (server ? server->Error() : std::string("no server"));
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Restarted FTPS");
    ASSERT_TRUE(person.Find("Olvex", "hello.txt", 60s).Found()) << person.Screenshot("RemoteByHand-restarted-unlisted");
    const std::string before = server->Fingerprint();
    ASSERT_TRUE(server->Restart()) << server->Error();
    const std::string offered = server->Fingerprint();

    ChooseOnNode(person, "Restarted FTPS", {"Refresh"});
    ASSERT_TRUE(person.WaitForWindow("Server Certificate Changed", 60s))
        << olvex::test::OnMain<wxString>(RemoteTreeText) << person.Screenshot("RemoteByHand-restarted-no-question");
    const wxString question = person.TextOf("Server Certificate Changed");
    EXPECT_TRUE(question.Contains(before) && question.Contains(offered)) << question;
    Picture(person, "RemoteByHand-restarted-question");
    person.Key("Return");
    ASSERT_TRUE(person.WaitUntilGone("Server Certificate Changed"));
    const wxString refusal = "Error connecting: The server's certificate has changed and was refused. "
                             "Trusted certificate SHA-256: " + before + "; offered certificate SHA-256: " + offered;
    EXPECT_TRUE(person.Find("Olvex", refusal, 30s).Found())
        << olvex::test::OnMain<wxString>(RemoteTreeText) << person.Screenshot("RemoteByHand-restarted-no-refusal");
    Picture(person, "RemoteByHand-restarted-refused");
    EXPECT_EQ(olvex::test::ReadFile(TrustFile("trusted_certificates")),
              "127.0.0.1:" + std::to_string(server->Port()) + " " + before + "\n");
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
    const wxString path = olvex::test::OnMain<wxString>(LastSearchPath);
    EXPECT_TRUE(path.EndsWith("ftp://olvex@127.0.0.1:" + wxString::FromUTF8(Server("PORT_FTP")) + "/")) << path;
}

// Connects the remote file dialog to the account that starts in
// "byhand-start": the folder the list shows is the one the path box names and
// the one "Add" hands back, not the server's root. `trust` answers the
// question about a server not seen before.
void HandsBackTheInitialFolder(Person& person, const wxString& scheme, const std::string& portKey, bool trust)
{
    ConnectFileDialog(person);
    if (trust) {
        ASSERT_TRUE(person.WaitForWindow("Unknown Server", 60s)) << person.Screenshot("RemoteByHand-start-no-trust");
        person.Click("Unknown Server", "Accept");
    }
    ASSERT_TRUE(person.Find("FTP Open", "start.txt", 60s).Found()) << person.Screenshot("RemoteByHand-start-not-listed");
    const wxString start = AccountFolder("byhand-start");
    const wxString pathBox = olvex::test::OnMain<wxString>([] {
        wxWindow* dialog = olvex::test::ShownTopLevel("FTP Open");
        auto* box = dialog != nullptr ? dynamic_cast<wxComboBox*>(dialog->FindWindow(10063)) : nullptr;
        return box != nullptr ? box->GetValue() : wxString();
    });
    EXPECT_TRUE(pathBox == start || pathBox + "/" == start) << pathBox;
    Picture(person, "RemoteByHand-start-listed-" + scheme.utf8_string());
    person.Click("FTP Open", "Add");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    const wxString path = olvex::test::OnMain<wxString>(LastSearchPath);
    EXPECT_TRUE(path.EndsWith(scheme + "://olvex@127.0.0.1:" + wxString::FromUTF8(Server(portKey)) + start)) << path;
    Picture(person, "RemoteByHand-start-added-" + scheme.utf8_string());
}

OLVEX_BEFORE_START(RemoteByHand, TheFileDialogHandsBackTheInitialFolderItListsOnConnect)
{
    std::ofstream(ServerFolder("byhand-start") + "/start.txt") << "where the account starts\n";
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-start"))});
}

TEST(RemoteByHand, TheFileDialogHandsBackTheInitialFolderItListsOnConnect)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    HandsBackTheInitialFolder(person, "ftp", "PORT_FTP", false);
}

OLVEX_BEFORE_START(RemoteByHand, TheFileDialogHandsBackTheInitialSftpFolderItListsOnConnect)
{
    std::ofstream(ServerFolder("byhand-start") + "/start.txt") << "where the account starts\n";
    StoreAccounts(home, {SavedAccount("SFTP", "PORT_SFTP", "Loopback SFTP", "1", AccountFolder("byhand-start"))});
}

TEST(RemoteByHand, TheFileDialogHandsBackTheInitialSftpFolderItListsOnConnect)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    HandsBackTheInitialFolder(person, "sftp", "PORT_SFTP", true);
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
    const auto deleteDone = [] {
        return QueueRowWhere([](const NetQueueItem& row) {
                   return row.GetStatusLabel()->GetLabel().StartsWith("Delete Complete");
               }) != nullptr;
    };
    EXPECT_TRUE(olvex::test::Eventually(deleteDone, 30s)) << person.Screenshot("RemoteByHand-delete-not-done");
    // The row names the folder deleted, not the server alone.
    const auto deletedPath = [] {
        NetQueueItem* row = QueueRowOf("made-by-hand");
        return row != nullptr ? wxURI::Unescape(row->GetProgressLabel()->GetLabel()) : wxString();
    };
    EXPECT_TRUE(olvex::test::Eventually([&] { return deletedPath().EndsWith("/byhand-tree/made-by-hand/"); }))
        << olvex::test::OnMain<wxString>(deletedPath);
    Picture(person, "RemoteByHand-delete-in-queue");

    // Ending the program with the account connected asks first; No keeps it.
    person.ChooseMenu({"File", "Exit"});
    ASSERT_TRUE(person.WaitForWindow("Active Remote Connections")) << person.Screenshot("RemoteByHand-no-exit-question");
    Picture(person, "RemoteByHand-exit-question");
    person.Click("Active Remote Connections", "No");
    ASSERT_TRUE(person.WaitUntilGone("Active Remote Connections"));
    EXPECT_TRUE(person.SeesWindow("Olvex"));
}

OLVEX_BEFORE_START(RemoteByHand, DeletingTheListedFolderShowsItsParentListed)
{
    const std::string folder = ServerFolder("byhand-gone");
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/doomed"), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(folder + "/stays.txt") << "stays\n";
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-gone"))});
}

// The folder opened last in the folder tree is the one deleted: the account
// goes on showing where the delete took place, listed, and Refresh lists it.
TEST(RemoteByHand, DeletingTheListedFolderShowsItsParentListed)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback FTP");
    ASSERT_TRUE(person.Find("Olvex", "stays.txt", 60s).Found()) << person.Screenshot("RemoteByHand-gone-not-listed");
    ExpandAccount(person, "doomed");
    std::this_thread::sleep_for(2s);
    ChooseOnNode(person, "doomed", {"Delete"});
    ASSERT_TRUE(person.WaitForWindow("Confirm Deletion"));
    person.Click("Confirm Deletion", "Yes");
    const std::string doomed = Server("FTP_HOME") + "/byhand-gone/doomed";
    ASSERT_TRUE(olvex::test::Eventually([&] { return !Exists(doomed); }, 60s));
    // The account shows the folder with its file, without the deleted
    // folder and without an error in their place.
    const auto listedWithout = [] {
        return olvex::test::Eventually([] {
            const wxString shown = "\n" + RemoteTreeText();
            return shown.Contains("\nstays.txt\n") && !shown.Contains("\ndoomed\n") && !shown.Contains("Error");
        }, 30s);
    };
    EXPECT_TRUE(listedWithout()) << olvex::test::OnMain<wxString>(RemoteTreeText)
                                 << person.Screenshot("RemoteByHand-gone-parent-not-listed");
    Picture(person, "RemoteByHand-gone-parent-listed");
    ChooseOnNode(person, "Loopback FTP", {"Refresh"});
    ASSERT_TRUE(person.Find("Olvex", "stays.txt", 30s).Found()) << person.Screenshot("RemoteByHand-gone-refresh");
    EXPECT_TRUE(listedWithout()) << olvex::test::OnMain<wxString>(RemoteTreeText);
}

OLVEX_BEFORE_START(RemoteByHand, ATerminationWithAnAccountConnectedEndsAtOnceAndKeepsTheWindowsPlace)
{
    std::ofstream(ServerFolder("byhand-term") + "/here.txt") << "connected\n";
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-term"))});
}

// The place and size of the frame as the settings hold them; main thread only.
wxRect KeptFrameRect()
{
    const ovConfigRect kept = ovConfig::Get()->GetState();
    return wxRect(kept.x, kept.y, kept.width, kept.height);
}

// A termination request (a log-out) while an account is connected asks
// nothing: the program ends well within the time the request gives it, with
// the window's place and size in its settings.
TEST(RemoteByHand, ATerminationWithAnAccountConnectedEndsAtOnceAndKeepsTheWindowsPlace)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback FTP");
    ASSERT_TRUE(person.Find("Olvex", "here.txt", 60s).Found()) << person.Screenshot("RemoteByHand-term-not-listed");

    // The person drags the window by its title bar.
    const wxRect before = olvex::test::OnMain<wxRect>([] { return olvex::test::MainFrame()->GetScreenRect(); });
    const int clientTop =
        olvex::test::OnMain<int>([] { return olvex::test::MainFrame()->ClientToScreen(wxPoint()).y; });
    const wxPoint grab(before.x + before.width / 2, clientTop - 8);
    person.Input().MoveTo(grab.x, grab.y);
    person.Input().Press(1);
    for (int step = 1; step <= 10; ++step)
        person.Input().MoveTo(grab.x - 6 * step, grab.y + 4 * step);
    person.Input().Release(1);
    ASSERT_TRUE(olvex::test::Eventually(
        [&] { return olvex::test::MainFrame()->GetScreenRect().GetPosition() != before.GetPosition(); }))
        << person.Screenshot("RemoteByHand-term-not-moved");
    std::this_thread::sleep_for(500ms);
    const wxRect moved = olvex::test::OnMain<wxRect>([] { return olvex::test::MainFrame()->GetRect(); });
    // Kept at once: an end that cannot ask the window saves them as they are.
    EXPECT_EQ(olvex::test::OnMain<wxRect>(KeptFrameRect), moved);
    Picture(person, "RemoteByHand-term-moved");

    ::kill(::getpid(), SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (!olvex::test::ProgramHasEnded() && std::chrono::steady_clock::now() < deadline) {
        // A question held up would end the process a moment later as if
        // all went well: the case says so and ends it first.
        bool asks = false;
        try {
            asks = person.SeesWindow("Active Remote Connections");
        } catch (const std::runtime_error&) {
            break;  // the program ended while it was asked
        }
        if (asks) {
            ADD_FAILURE() << "the termination asks about the connections: " << person.Screenshot("RemoteByHand-term");
            std::fflush(stdout);
            ::_exit(1);
        }
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(olvex::test::ProgramHasEnded()) << "the termination did not end the program at once";
    const std::string settings = olvex::test::ReadFile(olvex::test::SettingsFolder() + "/ov.conf_vol");
    const std::string state =
        wxString::Format("State=%d|%d|%d|%d\n", moved.x, moved.y, moved.width, moved.height).utf8_string();
    EXPECT_NE(settings.find(state), std::string::npos) << state << settings;
}

OLVEX_BEFORE_START(RemoteByHand, AStartFolderOfHiddenEntriesListsThemOnTheRemotePageAsInTheFileDialog)
{
    // The folder lists first: the query of its time fails and ends the
    // connection before the file's queries.
    const std::string folder = ServerFolder("byhand-hidden");
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/.a-folder"), 0700);
    std::ofstream(folder + "/.b-file") << "hidden\n";
    std::vector<qor::NetAccountProperties> accounts;
    for (const char* layout : {"0", "1"}) {
        accounts.push_back(SavedFtpAccount(wxString("Layout ") + layout, layout, AccountFolder("byhand-hidden")));
        accounts.back()["FTP LIST Filter"] = "-al";
    }
    StoreAccounts(home, accounts);
}

// Accounts whose listings name hidden entries: their start folder, holding
// nothing else, shows them on the Remote page in either layout as the file
// dialog shows them.
TEST(RemoteByHand, AStartFolderOfHiddenEntriesListsThemOnTheRemotePageAsInTheFileDialog)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    ConnectFileDialog(person);
    ASSERT_TRUE(person.Find("FTP Open", ".b-file", 60s).Found()) << person.Screenshot("RemoteByHand-hidden-dialog");
    EXPECT_TRUE(person.Find("FTP Open", ".a-folder").Found());
    Picture(person, "RemoteByHand-hidden-dialog");
    person.Click("FTP Open", "Close");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));

    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Layout 0");
    ASSERT_TRUE(person.Find("Olvex", ".b-file", 60s).Found()) << person.Screenshot("RemoteByHand-hidden-layout-0");
    ExpandAccount(person, "Layout 1");
    // Each layout shows both entries, the folder tree in their folder.
    const auto listed = [] {
        wxString shown = RemoteTreeText();
        return shown.Contains("byhand-hidden\n.a-folder\n.b-file\n") && shown.Replace(".b-file", "") == 2;
    };
    EXPECT_TRUE(olvex::test::Eventually(listed, 60s)) << olvex::test::OnMain<wxString>(RemoteTreeText)
                                                      << person.Screenshot("RemoteByHand-hidden-tree");
    Picture(person, "RemoteByHand-hidden-tree");
}

wxWindow* BrowserWindow() { return olvex::test::ShownTopLevel("Browser"); }

// What the status bar of the shown window `title` says; main thread only.
wxString StatusOf(const wxString& title)
{
    std::function<wxStatusBar*(wxWindow*)> search = [&](wxWindow* parent) -> wxStatusBar* {
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* bar = dynamic_cast<wxStatusBar*>(child))
                return bar;
            if (wxStatusBar* inside = search(child))
                return inside;
        }
        return nullptr;
    };
    wxWindow* window = olvex::test::ShownTopLevel(title);
    wxStatusBar* bar = window != nullptr ? search(window) : nullptr;
    return bar != nullptr ? bar->GetStatusText(0) : wxString();
}

wxString BrowserStatus() { return StatusOf("Browser"); }

OLVEX_BEFORE_START(RemoteByHand, ARefusedChangedCertificateIsNamedSoInTheFileDialogAndTheBrowser)
{
    std::ofstream(ServerFolder("byhand-cert") + "/cert.txt") << "behind TLS\n";
    StoreAccounts(home, {SavedAccount("FTPS - Control Only", "PORT_FTP", "Loopback FTPS", "0",
                                      AccountFolder("byhand-cert"))});
}

// A certificate other than the one pinned, refused in the file dialog and in
// the browser: each says the certificate changed.
TEST(RemoteByHand, ARefusedChangedCertificateIsNamedSoInTheFileDialogAndTheBrowser)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    const std::string before = "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF:"
                               "00:11:22:33:44:55:66:77:88:99:AA:BB:CC:DD:EE:FF";
    std::ofstream(TrustFile("trusted_certificates"), std::ios::trunc) << Pin("PORT_FTP", before);
    const wxString refusal = "The server's certificate has changed and was refused.";
    Person person;
    const auto refuse = [&](const wxString& window) {
        ASSERT_TRUE(person.WaitForWindow("Server Certificate Changed", 60s))
            << person.Screenshot("RemoteByHand-cert-no-question");
        person.Key("Return");
        ASSERT_TRUE(person.WaitUntilGone("Server Certificate Changed"));
        EXPECT_TRUE(olvex::test::Eventually([&] { return StatusOf(window).Contains(refusal); }, 30s))
            << olvex::test::OnMain<wxString>([&] { return StatusOf(window); });
        Picture(person, "RemoteByHand-cert-refused-" + window.utf8_string());
    };
    ConnectFileDialog(person);
    refuse("FTP Open");
    person.Click("FTP Open", "Close");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    person.ChooseMenu({"File", "FTP Browser"});
    ASSERT_TRUE(person.WaitForWindow("Browser"));
    person.Click("Browser", "Connect");
    refuse("Browser");
    EXPECT_EQ(olvex::test::ReadFile(TrustFile("trusted_certificates")), Pin("PORT_FTP", before));
}

// The names of the rows the browser's remote list has selected; main thread only.
wxString SelectedRemoteRows()
{
    wxWindow* browser = BrowserWindow();
    auto* list = browser != nullptr ? dynamic_cast<wxListCtrl*>(browser->FindWindow(10090)) : nullptr;
    wxString names;
    for (long row = list != nullptr ? list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
         row >= 0; row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        names += list->GetItemText(row) + "\n";
    return names;
}

OLVEX_BEFORE_START(RemoteByHand, AFoundRemoteFileOpensItsFolderInTheBrowser)
{
    const std::string folder = ServerFolder("byhand-find");
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/deeper"), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(folder + "/deeper/needle.txt") << "a needle in the hay\n";
    std::ofstream(folder + "/deeper/hay.txt") << "only hay\n";
    std::ofstream(folder + "/top.txt") << "hay on top\n";
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1")});
}

TEST(RemoteByHand, AFoundRemoteFileOpensItsFolderInTheBrowser)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    // The remote folder becomes the place searched.
    ConnectFileDialog(person);
    const Spot folder = person.Find("FTP Open", "byhand-find", 60s);
    ASSERT_TRUE(folder.Found()) << person.Screenshot("RemoteByHand-dialog-empty");
    person.Click(folder);
    Picture(person, "RemoteByHand-find-folder-picked");
    person.Click("FTP Open", "Add");
    ASSERT_TRUE(person.WaitUntilGone("FTP Open"));
    person.TypeInto(person.FieldAfter("Olvex", "Find what:"), "needle");

    // A search by name and one in the files' contents each find the file.
    const wxString port = wxString::FromUTF8(Server("PORT_FTP"));
    const wxString where = AccountFolder("byhand-find") + "deeper/";
    for (const auto& [radio, url] : {std::pair{10971, "ftp://olvex@127.0.0.1:" + port + where},
                                     {10970, "ftp://127.0.0.1:" + port + where}}) {
        SCOPED_TRACE(url);
        person.Click(person.Where([id = radio] { return wxWindow::FindWindowById(id); }));
        person.Click("Olvex", "Start");
        // The row shows where the file is on the server, with one slash after the port.
        const Spot row = person.Find("Olvex", url, 90s);
        ASSERT_TRUE(row.Found()) << person.Screenshot("RemoteByHand-no-remote-row");
        Picture(person, "RemoteByHand-remote-row-" + std::to_string(radio));

        // Its folder opens in the browser, listed, with the file selected.
        person.RightClick(row);
        person.WaitForPopup();
        person.ChoosePopup({"Open containing folder"});
        ASSERT_TRUE(person.WaitForWindow("Browser")) << person.Screenshot("RemoteByHand-no-browser");
        EXPECT_TRUE(person.Find("Browser", "hay.txt", 60s).Found())
            << person.Screenshot("RemoteByHand-browser-not-listed");
        EXPECT_TRUE(olvex::test::Eventually([] { return SelectedRemoteRows() == "needle.txt\n"; }))
            << olvex::test::OnMain<wxString>(SelectedRemoteRows);
        Picture(person, "RemoteByHand-containing-folder-" + std::to_string(radio));
        person.Click("Browser", "Close");
        ASSERT_TRUE(person.WaitUntilGone("Browser"));
    }
}

OLVEX_BEFORE_START(RemoteByHand, AFolderTypedWithItsSlashIsSearchedWhole)
{
    const std::string folder = ServerFolder("byhand-typed");
    for (const char* name : {"top.txt", "a/one.txt", "a/b/two.txt", "c/three.txt"}) {
        wxFileName::Mkdir(wxString::FromUTF8(folder + "/" + name).BeforeLast('/'), 0700, wxPATH_MKDIR_FULL);
        std::ofstream(folder + "/" + name) << "a needle in " << name << "\n";
    }
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1")});
}

// A remote folder's address typed into "Find where" keeps the "/" that makes
// it a folder: a search in the files' contents finds the needle in every
// file below it, and copies no file that is not there.
TEST(RemoteByHand, AFolderTypedWithItsSlashIsSearchedWhole)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    const wxString url = "ftp://" + wxString::FromUTF8(Server("FTP_USER")) + "@127.0.0.1:" +
                         wxString::FromUTF8(Server("PORT_FTP")) + AccountFolder("byhand-typed");
    person.TypeInto(person.FieldAfter("Olvex", "Find where:"), url.utf8_string());
    person.Key("Return");
    EXPECT_TRUE(olvex::test::Eventually([&] { return LastSearchPath() == url; }))
        << olvex::test::OnMain<wxString>(LastSearchPath) << " " << person.Screenshot("RemoteByHand-typed-listed");
    person.TypeInto(person.FieldAfter("Olvex", "Find what:"), "needle");
    person.Click(person.Where([] { return wxWindow::FindWindowById(10970); }));
    person.Click("Olvex", "Start");
    ASSERT_TRUE(person.Find("Olvex", "Summary", 90s).Found()) << person.Screenshot("RemoteByHand-typed-not-ended");
    // The results get the whole frame.
    person.Click(person.Tool(ID_MAXIMIZE_OUTPUT_WINDOW));
    for (const char* name : {"top.txt", "one.txt", "two.txt", "three.txt"})
        EXPECT_TRUE(person.Find("Olvex", name).Found()) << name << " not found";
    // Each file once, and no other: the rows' folders and names.
    const std::set<std::string> found = olvex::test::OnMain<std::set<std::string>>([] {
        ovListCtrlVirtual* list = olvex::test::MainFrame()->GetOutputSetup()->GetFindFilesOutput()->GetResultList(0);
        std::set<std::string> files;
        for (int row = 0; row < list->GetRowCount(); ++row)
            if (!list->GetCellText(row, 3).empty())
                files.insert((list->GetCellText(row, 3) + list->GetCellText(row, 1)).utf8_string());
        return files;
    });
    const std::string folder = "ftp://127.0.0.1:" + Server("PORT_FTP") + AccountFolder("byhand-typed").utf8_string();
    EXPECT_EQ(found, (std::set<std::string>{folder + "top.txt", folder + "a/one.txt", folder + "a/b/two.txt",
                                            folder + "c/three.txt"}));
    Picture(person, "RemoteByHand-typed-found");
    person.Click("Olvex", "Messages");
    Picture(person, "RemoteByHand-typed-messages");
    const wxString messages = olvex::test::OnMain<wxString>(
        [] { return olvex::test::MainFrame()->GetOutputSetup()->GetFindFilesOutput()->GetMessagesText(); });
    EXPECT_FALSE(messages.Contains("Could not copy")) << messages;
}

// A file of `bytes` in a server folder that the server sends slowly, so a
// person has the time to stop its download (sparse: it takes no disk).
void SlowBigFile(const std::string& folder, const std::string& name, long long bytes)
{
    std::ofstream(folder + "/.ftpaccess") << "TransferRate RETR 2000\n";
    std::ofstream(folder + "/" + name).close();
    ASSERT_EQ(::truncate((folder + "/" + name).c_str(), bytes), 0);
}

// The files of `folder` and below whose names hold `name`, partial copies
// under names of their own included, and the copies without a name that
// the program is writing there (on a file system that makes them, a
// download has no name until it is whole).
int CopiesIn(const wxString& folder, const wxString& name)
{
    wxArrayString files;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &files, "*" + name + "*", wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    const std::string within = std::string(folder.utf8_str()) + "/";
    int unnamed = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator fd("/proc/self/fd", error), end; !error && fd != end;
         fd.increment(error)) {
        std::error_code unread;
        const std::filesystem::path open = std::filesystem::read_symlink(fd->path(), unread);
        unnamed += !unread && open.string().starts_with(within) && open.filename().string().starts_with("#") &&
                   open.string().ends_with(" (deleted)");
    }
    return static_cast<int>(files.size()) + unnamed;
}

// The browser's control of `id`, where it is on the screen.
Spot BrowserControl(const Person& person, int id)
{
    return person.Where([id] {
        wxWindow* browser = BrowserWindow();
        return browser != nullptr ? browser->FindWindow(id) : nullptr;
    });
}

OLVEX_BEFORE_START(RemoteByHand, AbortStopsTheBrowsersDownloadAndKeepsTheBrowser)
{
    const std::string folder = ServerFolder("byhand-abort");
    SlowBigFile(folder, "big.bin", 1LL << 30);
    std::ofstream(folder + "/small.txt") << "small and whole\n";
    wxFileName::Mkdir(wxString::FromUTF8(home + "/downloads"), 0700, wxPATH_MKDIR_FULL);
    qor::NetAccountProperties account = SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-abort"));
    account["Local Root"] = wxString::FromUTF8(home + "/downloads");
    StoreAccounts(home, {account});
}

TEST(RemoteByHand, AbortStopsTheBrowsersDownloadAndKeepsTheBrowser)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.ChooseMenu({"File", "FTP Browser"});
    ASSERT_TRUE(person.WaitForWindow("Browser"));
    person.Click("Browser", "Connect");
    ASSERT_TRUE(person.Find("Browser", "big.bin", 60s).Found()) << person.Screenshot("RemoteByHand-abort-not-listed");

    // The big file's download runs, and the Close button offers to abort it...
    // The row is clicked once the list holds still, and the download once
    // the row shows selected, as a person looks before the next click.
    person.Click("Browser", "big.bin");
    ASSERT_TRUE(olvex::test::Eventually([] { return SelectedRemoteRows() == "big.bin\n"; }))
        << person.Screenshot("RemoteByHand-abort-not-selected");
    person.Click(BrowserControl(person, 10088));
    const wxString downloads = wxString::FromUTF8(olvex::test::Home() + "/downloads");
    ASSERT_TRUE(olvex::test::Eventually([&] { return CopiesIn(downloads, "big.bin") > 0; }, 60s))
        << person.Screenshot("RemoteByHand-abort-no-download");
    Picture(person, "RemoteByHand-abort-running");

    // ...which the person does, and agrees to.
    person.Click("Browser", "Abort");
    ASSERT_TRUE(person.WaitForWindow("Confirm Abort")) << person.Screenshot("RemoteByHand-abort-no-question");
    EXPECT_TRUE(person.TextOf("Confirm Abort").Contains("Do you wish to abort the current operation?"))
        << person.TextOf("Confirm Abort");
    Picture(person, "RemoteByHand-abort-question");
    person.Click("Confirm Abort", "Yes");
    EXPECT_TRUE(olvex::test::Eventually([&] { return CopiesIn(downloads, "big.bin") == 0; }, 60s))
        << "the partial copy stays";
    EXPECT_TRUE(person.Find("Browser", "Close", 30s).Found()) << person.Screenshot("RemoteByHand-abort-label");
    EXPECT_TRUE(person.SeesWindow("Browser"));
    // The browser says the download was stopped, in its own words.
    EXPECT_TRUE(olvex::test::Eventually([] { return BrowserStatus() == "Canceled"; }, 30s))
        << olvex::test::OnMain<wxString>(BrowserStatus);

    // The browser still works: the small file comes down whole.
    person.Click("Browser", "small.txt");
    ASSERT_TRUE(olvex::test::Eventually([] { return SelectedRemoteRows() == "small.txt\n"; }))
        << person.Screenshot("RemoteByHand-abort-small-not-selected");
    person.Click(BrowserControl(person, 10088));
    const std::string small = olvex::test::Home() + "/downloads/small.txt";
    EXPECT_TRUE(olvex::test::Eventually(
        [&] { return olvex::test::ReadFile(small) == "small and whole\n"; }, 60s))
        << person.Screenshot("RemoteByHand-abort-then-nothing");
    EXPECT_EQ(olvex::test::OnMain<int>([&] { return CopiesIn(downloads, "big.bin"); }), 0);
    Picture(person, "RemoteByHand-abort-after");
}

OLVEX_BEFORE_START(RemoteByHand, ARunningDownloadIsCancelledFromItsRowInTheQueue)
{
    SlowBigFile(ServerFolder("byhand-cancel"), "huge.bin", 1LL << 30);
    StoreAccounts(home, {SavedFtpAccount("Loopback FTP", "1", AccountFolder("byhand-cancel"))});
}

TEST(RemoteByHand, ARunningDownloadIsCancelledFromItsRowInTheQueue)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback FTP");
    // Opening the file on the Remote page downloads it, shown in the queue.
    person.DoubleClick(person.Find("Olvex", "huge.bin", 60s));
    ASSERT_TRUE(person.WaitForWindow("Uploads/Downloads", 60s)) << person.Screenshot("RemoteByHand-cancel-no-queue");
    ASSERT_TRUE(olvex::test::Eventually([] { return CopiesIn(qor::GetNetTempFolder(false), "huge.bin") > 0; }, 60s))
        << person.Screenshot("RemoteByHand-cancel-no-download");
    Picture(person, "RemoteByHand-cancel-running");

    person.Click(person.Where([] {
        NetQueueItem* row = QueueRowOf("huge.bin");
        return row != nullptr ? row->GetCancelButton() : nullptr;
    }));
    EXPECT_TRUE(olvex::test::Eventually([] { return QueueStatusOf("huge.bin") == "Canceled"; }, 30s))
        << olvex::test::OnMain<wxString>([] { return QueueStatusOf("huge.bin"); }) << "\n"
        << person.Screenshot("RemoteByHand-cancel-not-cancelled");
    // The transfer stopped: its partial copy goes, and once it has ended the
    // row says it was cancelled in the program's own words, and its second
    // line keeps what had moved of the whole.
    EXPECT_TRUE(olvex::test::Eventually([] { return CopiesIn(qor::GetNetTempFolder(false), "huge.bin") == 0; }, 30s));
    EXPECT_TRUE(olvex::test::Eventually([] {
        NetQueueItem* row = QueueRowOf("huge.bin");
        return row != nullptr && !row->GetCancelButton()->IsShown();
    }, 30s)) << person.Screenshot("RemoteByHand-cancel-not-ended");
    Picture(person, "RemoteByHand-cancelled-in-queue");
    const wxString moved = olvex::test::OnMain<wxString>([] {
        NetQueueItem* row = QueueRowOf("huge.bin");
        return row != nullptr ? row->GetProgressLabel()->GetLabel() : wxString();
    });
    EXPECT_TRUE(moved.EndsWith(" / 1.0 GB") && !moved.StartsWith("0 ")) << moved;
    EXPECT_EQ(olvex::test::OnMain<wxString>([] { return QueueStatusOf("huge.bin"); }), "Canceled");
}

OLVEX_BEFORE_START(RemoteByHand, AnSftpDeleteRowNamesItsEntryAndReadsInEveryTheme)
{
    std::ofstream(ServerFolder("byhand-queue") + "/gone.txt") << "deleted by hand\n";
    StoreAccounts(home, {SavedAccount("SFTP", "PORT_SFTP", "Loopback SFTP", "1", AccountFolder("byhand-queue"))});
    // The server's host key known from an earlier session.
    const std::string settings = home + "/.config/Qorsoft/Olvex";
    wxFileName::Mkdir(wxString::FromUTF8(settings), 0700, wxPATH_MKDIR_FULL);
    std::ofstream(settings + "/known_hosts") << LoopbackServers::Get().ProftpdKnownHost("PORT_SFTP") << "\n";
}

// The queue's rows are themed controls on the queue's own window: each
// theme's rows read on it. The row of an SFTP delete names the entry with
// one separator before its name, though the folder listed ends with one.
TEST(RemoteByHand, AnSftpDeleteRowNamesItsEntryAndReadsInEveryTheme)
{
    ASSERT_TRUE(LoopbackServers::Get().Running()) << "the loopback servers are not running (OLVEX_NET_SERVERS)";
    Person person;
    person.Click("Olvex", "Remote");
    ExpandAccount(person, "Loopback SFTP");
    person.Find("Olvex", "gone.txt", 60s);
    ChooseOnNode(person, "gone.txt", {"Delete"});
    ASSERT_TRUE(person.WaitForWindow("Confirm Deletion"));
    person.Click("Confirm Deletion", "Yes");
    ASSERT_TRUE(person.WaitForWindow("Uploads/Downloads", 60s)) << person.Screenshot("RemoteByHand-queue-none");
    ASSERT_TRUE(olvex::test::Eventually([] { return QueueStatusOf("gone.txt").StartsWith("Delete Complete"); }, 30s))
        << person.Screenshot("RemoteByHand-queue-not-done");
    const wxString deleted = olvex::test::OnMain<wxString>([] {
        NetQueueItem* row = QueueRowOf("gone.txt");
        return row != nullptr ? wxURI::Unescape(row->GetProgressLabel()->GetLabel()) : wxString();
    });
    EXPECT_TRUE(deleted.StartsWith("sftp://") && deleted.EndsWith(AccountFolder("byhand-queue") + "gone.txt") &&
                !deleted.Mid(8).Contains("//"))
        << deleted;
    Picture(person, "RemoteByHand-sftp-delete-in-queue");
    std::string unread;
    for (const std::string& theme : olvex::test::ThemeNames()) {
        olvex::test::ChooseTheme(person, theme);
        // The row's file name, address and status, and the Clear List button.
        unread += olvex::test::UnreadIn(person, "Uploads/Downloads", theme, 3);
    }
    EXPECT_EQ(unread, "");
}

}  // namespace

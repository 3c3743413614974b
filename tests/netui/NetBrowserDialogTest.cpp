// The remote browser over the real network manager with fake protocols: the
// account's local root and start folder, sorting, the local side's moves and
// file operations, transfers and what the browser keeps across a restart.
#include <algorithm>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include "Net/NetEventTypes.h"
#include "QORThemes/wx/appimagelists.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "netui/NetBrowserDialog.h"
#include "netui/NetModalSeam.h"
#include "netui/RemoteListHelpers.h"
#include "tests/net/NetManagerFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using olvex::test::PumpUntil;

// Runs the remote browser on a real network manager whose protocol work is done by fakes that
// follow a shared script. BrowserFake starts the manager with two accounts before each test and
// stops it afterwards; a test that needs a restart calls Stop and hands its config to Start. User
// actions are made as wx events and processed at once, and a listing can be put in as an event
// too, without a connection. Work left to the fake threads is awaited by pumping events, and the
// script's record of calls shows what the browser asked for.
void Send(wxWindow& window, wxEventType type, wxWindowID id, const wxString& text = wxString())
{
    wxCommandEvent event(type, id);
    event.SetEventObject(window.FindWindow(id));
    event.SetString(text);
    window.GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow& window, wxWindowID id) { Send(window, wxEVT_BUTTON, id); }

void Menu(wxWindow& window, wxWindowID id) { Send(window, wxEVT_MENU, id); }

// A heading click has a column and passes -1 as its row; an activated row leaves the column at -1.
void ListEvent(wxWindow& window, wxEventType type, wxWindowID id, long row, int column = -1)
{
    wxListEvent event(type, id);
    event.SetEventObject(window.FindWindow(id));
    event.m_itemIndex = row;
    event.m_col = column;
    window.GetEventHandler()->ProcessEvent(event);
}

// The user types `text` into the local path box and presses Enter.
void TypeLocalPath(NetBrowserDialog& browser, const wxString& text)
{
    browser.GetLocalPathBox()->SetValue(text);
    Send(browser, wxEVT_TEXT_ENTER, 10081, text);
}

std::vector<wxString> Rows(wxListCtrl& list)
{
    std::vector<wxString> rows;
    for (long row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(list.GetItemText(row));
    return rows;
}

long RowOf(wxListCtrl& list, const wxString& name) { return FindListItemByText(list, name); }

// Leaves exactly one row selected, as the old selection is cleared first. A failed assertion ends
// this helper, not the calling test.
void Select(wxListCtrl& list, const wxString& name)
{
    DeselectAllListItems(list);
    const long row = RowOf(list, name);
    ASSERT_NE(row, -1) << name;  // -1 would select every row
    list.SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Ends the label edit the browser started with `label`.
void EndEdit(wxListCtrl& list, const wxString& label)
{
    ASSERT_NE(list.GetEditControl(), nullptr);
    list.GetEditControl()->SetValue(label);
    list.EndEditLabel(false);
}

// Makes "/a" and "/a/" compare equal, for checks where the closing separator does not matter.
wxString WithSeparator(wxString path)
{
    if (!path.EndsWith("/"))
        path += "/";
    return path;
}

qor::NetFileItem Entry(const wxString& name, int32_t kind, int64_t size)
{
    qor::NetFileItem item;
    item.Name = name;
    item.Kind = kind;
    item.Size = size;
    return item;
}

// Holds one running manager per test along with everything it works on. The folders are declared
// before the account files because members are initialised in that order and the files are built
// from root's path. The browser is reached through the running manager's window host, so it has to
// be fetched anew with Show after each Start.
class BrowserFake : public ::testing::Test {
protected:
    void SetUp() override { Start(olvex::test::ManagerConfig(files)); }
    void TearDown() override
    {
        // A test's answer function may refer to locals of its body, which no longer exist here, so
        // it goes before the manager is stopped.
        SetNetQuestion(nullptr);
        Stop();
    }
    // Expects no manager to be running: call Stop first if one is. The accounts are loaded here so
    // that the first Show already finds them.
    void Start(const qor::NetManagerConfig& config)
    {
        manager = std::make_unique<qor::NetworkManager>(config, olvex::test::FakeThreads(script));
        ASSERT_TRUE(manager->EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        // The manager takes over the host below, so a plain pointer is kept for reaching the
        // browser; it is good only until the manager goes.
        windows = host.get();
        manager->SetWindowHost(std::move(host));
    }
    // What the next start is handed.
    qor::NetManagerConfig Stop()
    {
        // Let go before the wait, so that a fake operation held up by the script cannot keep its
        // thread from ending.
        script->Release();
        manager->SaveStateAndCloseWindows();
        EXPECT_TRUE(manager->WaitForThreads(30s));
        // Taken after the windows have saved their state and the threads have ended, but before
        // the manager is destroyed.
        qor::NetManagerConfig config = manager->GetConfig();
        manager.reset();
        return config;
    }
    NetBrowserDialog& Show()
    {
        EXPECT_TRUE(manager->ShowBrowser(nullptr));
        return *windows->GetBrowser();
    }
    // SetStringSelection changes the choice but sends no event, so the one a user would cause is
    // made here with the new index.
    void ChooseAccount(NetBrowserDialog& browser, const wxString& name)
    {
        wxChoice& choice = *browser.GetAccountChoice();
        choice.SetStringSelection(name);
        wxCommandEvent event(wxEVT_CHOICE, 10077);
        event.SetInt(choice.GetSelection());
        browser.GetEventHandler()->ProcessEvent(event);
    }

    olvex::test::TempDir root;
    olvex::test::TempDir local;
    std::shared_ptr<olvex::test::FakeScript> script = std::make_shared<olvex::test::FakeScript>();
    // Account {a} has an existing root and both remote folders, so the precedence between them
    // shows. Account {b} has a root that is not there and only the last folder, which brings out
    // the fallbacks.
    olvex::test::AccountFiles files{
        {olvex::test::FakeAccount("{a}", "2",
                                  {{"Local Root", root.WxPath()},
                                   {"Initial Directory", "/start"},
                                   {"Remote Last Directory", "/last"}}),
         olvex::test::FakeAccount("{b}", "2",
                                  {{"Local Root", root.WxPath() + "/missing"}, {"Remote Last Directory", "/last"}})}};
    std::unique_ptr<qor::NetworkManager> manager;
    NetWindows* windows = nullptr;
};

TEST_F(BrowserFake, TheLocalRootAndTheStartFolderComeFromTheAccountAtEverySwitchAndShowing)
{
    NetBrowserDialog& browser = Show();
    ASSERT_EQ(browser.GetCurrentAccountId(), "{a}") << "the first account by name";
    EXPECT_EQ(browser.GetLocalFolder(), root.WxPath());
    EXPECT_EQ(browser.GetPathBox()->GetValue(), "/start") << "\"Initial Directory\" before \"Remote Last Directory\"";

    ChooseAccount(browser, "account {b}");
    ASSERT_EQ(browser.GetCurrentAccountId(), "{b}");
    EXPECT_EQ(browser.GetPathBox()->GetValue(), "/last");
    EXPECT_EQ(browser.GetLocalFolder(), root.WxPath()) << "a root that does not exist changes nothing";

    // Closed and shown again: the home folder, as "{b}" has no usable root.
    browser.Close();
    EXPECT_FALSE(browser.IsShown());
    // Closing only hides the dialog, so the reference taken at the first showing remains valid.
    EXPECT_EQ(&Show(), &browser);
    EXPECT_EQ(WithSeparator(browser.GetLocalFolder()), WithSeparator(wxGetHomeDir()));
    EXPECT_EQ(browser.GetPathBox()->GetValue(), "/last");
    EXPECT_EQ(browser.GetRemoteList()->GetItemCount(), 0);

    ChooseAccount(browser, "account {a}");
    EXPECT_EQ(browser.GetLocalFolder(), root.WxPath());
}

// One listing is fed in and not sent again, so each later order must come from the entries the
// browser already holds.
TEST_F(BrowserFake, HeadingClicksSortTheRemoteListAscendingThenDescending)
{
    NetBrowserDialog& browser = Show();
    qor::NetEventData listing;
    listing.Result = true;
    listing.RemotePath = "/start";
    listing.Items = {Entry("b.txt", qor::FileItemTypeFile, 10), Entry("dir", qor::FileItemTypeDirectory, 0),
                     Entry("A.txt", qor::FileItemTypeFile, 300), Entry("c.txt", qor::FileItemTypeFile, 20)};
    qor::PayloadEvent event(qorEVT_NET_COMMAND, qor::NET_EVENT_LISTING);
    event.SetClientObject(new qor::NetEventData(listing));
    browser.GetEventHandler()->ProcessEvent(event);
    wxListCtrl& list = *browser.GetRemoteList();
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"dir", "A.txt", "b.txt", "c.txt"}));

    ListEvent(browser, wxEVT_LIST_COL_CLICK, 10090, -1, 1);
    EXPECT_EQ(browser.GetSortColumn(), 1);
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"dir", "b.txt", "c.txt", "A.txt"}));
    ListEvent(browser, wxEVT_LIST_COL_CLICK, 10090, -1, 1);
    // One number holds both column and direction: 1 is size ascending, and a second click on that
    // heading makes it 5, descending, so the sizes run 300, 20, 10.
    EXPECT_EQ(browser.GetSortColumn(), 5);
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"dir", "A.txt", "c.txt", "b.txt"})) << "folders stay first";
    ListEvent(browser, wxEVT_LIST_COL_CLICK, 10090, -1, 0);
    EXPECT_EQ(browser.GetSortColumn(), 0);
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"dir", "A.txt", "b.txt", "c.txt"}));

    auto& hide = dynamic_cast<wxCheckBox&>(*browser.FindWindow(10097));
    hide.SetValue(true);
    // SetValue raises no event, so the click has to be sent for the browser to notice.
    Send(browser, wxEVT_CHECKBOX, 10097);
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"A.txt", "b.txt", "c.txt"}));
}

// The moves build on each other: up leaves x, the activated row goes back into it, and the path
// that does not exist must leave the folder reached through $HOME/.. in place.
TEST_F(BrowserFake, TheLocalSideMovesByPathBoxUpHomeAndRows)
{
    local.WriteFile("x/inner/file.txt", "1");
    // The two sizes lie on either side of 1024: 1023 is still given in bytes, while 1536 / 1024 is
    // shown as 1.5 KB.
    local.WriteFile("x/small.bin", std::string(1023, 'a'));
    local.WriteFile("x/big.bin", std::string(1536, 'a'));
    local.WriteFile("x/.dot", "hidden");
    NetBrowserDialog& browser = Show();
    wxListCtrl& list = *browser.GetLocalList();

    TypeLocalPath(browser, local.WxPath() + "/x/");
    EXPECT_EQ(browser.GetLocalFolder(), local.WxPath() + "/x/");
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"inner", "big.bin", "small.bin"}));
    EXPECT_EQ(list.GetItemText(RowOf(list, "small.bin"), 1), "1023 bytes");
    EXPECT_EQ(list.GetItemText(RowOf(list, "big.bin"), 1), "1.5 KB");
    EXPECT_EQ(list.GetItemText(RowOf(list, "inner"), 1), "");
    EXPECT_EQ(list.GetItemText(RowOf(list, "inner"), 3), "Folder");

    // Up from a folder that ends with the separator: its parent at once.
    Click(browser, 10079);
    EXPECT_EQ(WithSeparator(browser.GetLocalFolder()), local.WxPath() + "/");
    EXPECT_EQ(Rows(list), std::vector<wxString>{"x"});

    // A row opens its folder.
    ListEvent(browser, wxEVT_LIST_ITEM_ACTIVATED, 10085, RowOf(list, "x"));
    EXPECT_EQ(WithSeparator(browser.GetLocalFolder()), local.WxPath() + "/x/");

    // Variables and ".." are resolved, and the folder joins the box's items once.
    wxFileName parent = wxFileName::DirName(wxGetHomeDir());
    // Builds the expected result without the browser: a home of /home/me gives /home/, with the
    // closing separator.
    parent.RemoveLastDir();
    const wxString expected = parent.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    for (int time = 0; time < 2; ++time)
        TypeLocalPath(browser, "$HOME/..");
    EXPECT_EQ(browser.GetLocalFolder(), expected);
    EXPECT_EQ(browser.GetLocalPathBox()->GetValue(), expected);
    int copies = 0;
    // Each equal item adds 1, so a second entry from the repeated typing would make 2.
    for (const wxString& item : browser.GetLocalPathBox()->GetStrings())
        copies += item == expected;
    EXPECT_EQ(copies, 1);

    // A folder that does not exist: the box shows the local folder again.
    TypeLocalPath(browser, local.WxPath() + "/nowhere");
    EXPECT_EQ(browser.GetLocalFolder(), expected);
    EXPECT_EQ(browser.GetLocalPathBox()->GetValue(), expected);

    Click(browser, 10075);
    EXPECT_EQ(WithSeparator(browser.GetLocalFolder()), WithSeparator(wxGetHomeDir()));

    // Up from the root stays there.
    TypeLocalPath(browser, "/");
    Click(browser, 10079);
    EXPECT_EQ(browser.GetLocalFolder(), "/");
}

TEST_F(BrowserFake, LocalDeleteAsksFirstAndRenameNeverReplacesAnEntry)
{
    local.WriteFile("a.txt", "keep a");
    local.WriteFile("b.txt", "keep b");
    local.WriteFile("full/inside.txt", "x");
    NetBrowserDialog& browser = Show();
    TypeLocalPath(browser, local.WxPath());
    wxListCtrl& list = *browser.GetLocalList();

    std::vector<wxString> questions;
    // The function below records each question and reads this variable by reference, so changing
    // it later turns the same No into a Yes.
    int answer = wxNO;
    SetNetQuestion([&](const wxString& text, const wxString& caption, long) {
        questions.push_back(caption + ": " + text);
        return answer;
    });
    Select(list, "a.txt");
    Menu(browser, 10016);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Confirm Deletion: Are you sure you want to delete this item:\n\n    a.txt\n");
    EXPECT_TRUE(std::filesystem::exists(local / "a.txt")) << "No deletes nothing";

    // Renaming onto another file is refused; both stay as they were.
    Select(list, "a.txt");
    // This command opens the label editor on the selected row; the rename itself is decided when
    // EndEdit closes it.
    Menu(browser, 10017);
    EndEdit(list, "b.txt");
    EXPECT_EQ(browser.GetStatusBar()->GetStatusText(), "b.txt already exists.");
    EXPECT_EQ(olvex::test::ReadFile(local / "a.txt"), "keep a");
    EXPECT_EQ(olvex::test::ReadFile(local / "b.txt"), "keep b");
    Select(list, "a.txt");
    Menu(browser, 10017);
    EndEdit(list, "c.txt");
    ASSERT_TRUE(PumpUntil([&] { return RowOf(list, "c.txt") != -1; }));
    EXPECT_EQ(olvex::test::ReadFile(local / "c.txt"), "keep a");

    // A new folder left under its proposed name makes nothing; another name does.
    Menu(browser, 10014);
    EXPECT_EQ(list.GetItemText(0), "New Folder");
    EndEdit(list, "New Folder");
    EXPECT_FALSE(std::filesystem::exists(local / "New Folder"));
    EXPECT_EQ(RowOf(list, "New Folder"), -1);
    Menu(browser, 10015);
    EndEdit(list, "made.txt");
    ASSERT_TRUE(PumpUntil([&] { return RowOf(list, "made.txt") != -1; }));
    EXPECT_TRUE(std::filesystem::is_regular_file(local / "made.txt"));

    // Yes: files go, a folder with contents stays.
    answer = wxYES;
    DeselectAllListItems(list);
    // Set directly, as Select would clear the first row when choosing the second.
    for (const char* name : {"c.txt", "full"})
        list.SetItemState(RowOf(list, name), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // The checks follow without pumping, so both the deletion and the new listing must be done
    // when this returns.
    Menu(browser, 10016);
    EXPECT_FALSE(std::filesystem::exists(local / "c.txt"));
    EXPECT_TRUE(std::filesystem::exists(local / "full/inside.txt"));
    EXPECT_EQ(Rows(list), (std::vector<wxString>{"full", "b.txt", "made.txt"}));
}

TEST_F(BrowserFake, TransfersGoBetweenTheShownFoldersAndTheirEndsRefreshTheLists)
{
    local.WriteFile("up.txt", "up");
    NetBrowserDialog& browser = Show();
    TypeLocalPath(browser, local.WxPath() + "/");
    // The listing the server would send; a transfer connects by itself.
    qor::NetEventData listing;
    listing.Result = true;
    listing.RemotePath = "/start";
    listing.Items = {Entry("remote.txt", qor::FileItemTypeFile, 5)};
    qor::PayloadEvent event(qorEVT_NET_COMMAND, qor::NET_EVENT_LISTING);
    event.SetClientObject(new qor::NetEventData(listing));
    browser.GetEventHandler()->ProcessEvent(event);

    // Nothing selected: nothing queued.
    Click(browser, 10088);
    // The label tells whether a transfer is under way: it stays Close here and turns to Abort
    // after the next download click.
    EXPECT_EQ(browser.GetCloseButton()->GetLabel(), "Close");
    // The fake makes the file the download would have made; the end lists it.
    script->hook = [this](const std::string& operation) {
        if (operation == "BuildFolderIndex")
            local.WriteFile("remote.txt", "r");
    };
    Select(*browser.GetRemoteList(), "remote.txt");
    Click(browser, 10088);
    EXPECT_EQ(browser.GetCloseButton()->GetLabel(), "Abort");
    ASSERT_TRUE(PumpUntil([&] { return RowOf(*browser.GetLocalList(), "remote.txt") != -1; }));
    {
        // The fake threads may write to the script while it is read. The block ends the lock
        // before the wait for the upload begins.
        std::lock_guard lock(script->mutex);
        ASSERT_EQ(script->indexBuilds.size(), 1u);
        const olvex::test::FakeIndexBuild& build = script->indexBuilds[0];
        EXPECT_EQ(build.remoteFolder, "/start");
        EXPECT_EQ(build.localRoot, local.WxPath() + "/");
        EXPECT_TRUE(build.recursive);
        ASSERT_EQ(build.items.size(), 1u);
        EXPECT_EQ(build.items[0].Name, "remote.txt");
    }

    // The upload's end lists the remote folder again.
    const auto uploadThenListing = [&] {
        // A fresh copy of the record is searched at each poll. The search for ChangeDir starts at
        // the upload, because one made earlier, say when connecting for the download, says nothing
        // about a refresh after it. rfind with position 0 matches only at the start of the text.
        const std::vector<std::string> calls = script->Calls();
        const auto upload = std::find_if(calls.begin(), calls.end(),
                                         [](const std::string& call) { return call.rfind("UploadFolder(", 0) == 0; });
        return upload != calls.end() &&
               std::find_if(upload, calls.end(), [](const std::string& call) {
                   return call.rfind("ChangeDir(/start,", 0) == 0;
               }) != calls.end();
    };
    Select(*browser.GetLocalList(), "up.txt");
    Menu(browser, 10011);
    ASSERT_TRUE(PumpUntil(uploadThenListing));
    const std::vector<std::string> calls = script->Calls();
    // The record names the two shown folders, not up.txt; the local one keeps the closing
    // separator typed at the start.
    const std::string upload = "UploadFolder(/start," + local.Path() + "/,1)";
    EXPECT_NE(std::find(calls.begin(), calls.end(), upload), calls.end());
}

TEST_F(BrowserFake, TheToolsShowTheProgramsPictures)
{
    NetBrowserDialog& browser = Show();
    // Compares pixels with the picture taken from the program's own list; a tool that is missing
    // or is no bitmap button gives false instead of a crash.
    const auto shows = [&](wxWindowID tool, int image) {
        wxBitmap expected;
        GetAppBitmapSmall(expected, image, 0);
        const auto* button = dynamic_cast<wxBitmapButton*>(browser.FindWindow(tool));
        return button != nullptr &&
               olvex::test::SamePicture(button->GetBitmapLabel().ConvertToImage(), expected.ConvertToImage());
    };
    // Home, parent folder, refresh, download, upload and go on both sides.
    for (const auto& [tool, image] : {std::pair{10075, 0}, {10091, 0}, {10079, 4}, {10092, 4}, {10080, 3},
                                      {10093, 3}, {10088, 1}, {10089, 2}, {10095, 2}})
        EXPECT_TRUE(shows(tool, image)) << "tool " << tool;
    // The starting state is read, not assumed: hidden goes from 15 to 14 on the click, shown from
    // 14 to 15.
    const bool hidden = browser.IsLocalTreeHidden();
    EXPECT_TRUE(shows(10100, hidden ? 15 : 14)) << "the folder tree toggle";
    Click(browser, 10100);
    EXPECT_TRUE(shows(10100, hidden ? 14 : 15)) << "the folder tree toggle after a click";
}

TEST_F(BrowserFake, TheFourRememberedChoicesSurviveARestart)
{
    // SetUp has already started a manager, so it is stopped and its config is edited to stand for
    // an earlier session.
    qor::NetManagerConfig config = Stop();
    config.collapseRemoteTree = false;
    config.browserHideRemoteFolders = true;
    config.browserLastAccount = "{b}";
    config.browserRemoteSortType = 6;
    Start(config);
    NetBrowserDialog& browser = Show();
    EXPECT_FALSE(browser.IsLocalTreeHidden());
    EXPECT_TRUE(browser.IsHideDirectories());
    EXPECT_EQ(browser.GetCurrentAccountId(), "{b}");
    EXPECT_EQ(browser.GetSortColumn(), 6);

    // All four choices are now changed, true for false, false for true, {a} for {b} and 3 for 6,
    // so the second restart cannot pass on values left from the first.
    Click(browser, 10100);
    EXPECT_TRUE(browser.IsLocalTreeHidden());
    auto& hide = dynamic_cast<wxCheckBox&>(*browser.FindWindow(10097));
    hide.SetValue(false);
    Send(browser, wxEVT_CHECKBOX, 10097);
    ChooseAccount(browser, "account {a}");
    ListEvent(browser, wxEVT_LIST_COL_CLICK, 10090, -1, 3);

    config = Stop();
    EXPECT_TRUE(config.collapseRemoteTree);
    EXPECT_FALSE(config.browserHideRemoteFolders);
    EXPECT_EQ(config.browserLastAccount, "{a}");
    EXPECT_EQ(config.browserRemoteSortType, 3);
    Start(config);
    NetBrowserDialog& again = Show();
    EXPECT_TRUE(again.IsLocalTreeHidden());
    EXPECT_FALSE(again.IsHideDirectories());
    EXPECT_EQ(again.GetCurrentAccountId(), "{a}");
    EXPECT_EQ(again.GetSortColumn(), 3);
}

}  // namespace

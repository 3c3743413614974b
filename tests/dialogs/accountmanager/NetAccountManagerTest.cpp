#include <chrono>
#include <future>
#include <memory>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "Net/manager/NetworkManager.h"
#include "QORThemes/wx/appimagelists.h"
#include "accounts/AccountStore.h"
#include "dialogs/accountmanager/NetAccountManager.h"
#include "dialogs/accountmanager/NetWindows.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::SaveScreenshot;

// A network manager over account files of its own, with the real windows.
class AccountManagerWindow : public ::testing::Test {
protected:
    void Start(const std::vector<AccountProperties>& accounts)
    {
        qor::AccountList list;
        for (const AccountProperties& account : accounts)
            list.Insert(account);
        const std::unique_ptr<qor::AccountStore> store(CreateAccountStore(m_locator));
        ASSERT_TRUE(store && store->Save(list));
        qor::NetManagerConfig config;
        config.accountStoreLocator = m_locator;
        config.parentWindow = m_frame;
        manager = std::make_unique<qor::NetworkManager>(config);
        ASSERT_TRUE(manager->EnsureAccountsLoaded());
        auto host = std::make_unique<NetWindows>();
        windows = host.get();
        manager->SetWindowHost(std::move(host));
    }

    NetAccountManager& Open(const wxString& accountId = wxString())
    {
        EXPECT_TRUE(manager->ShowAccountManager(nullptr, accountId, false));
        return *windows->GetAccountManager();
    }

    void TearDown() override
    {
        manager.reset();
        m_frame->Destroy();
    }

    template <class T>
    T& Control(wxWindowID id)
    {
        auto* control = dynamic_cast<T*>(windows->GetAccountManager()->FindWindow(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }

    void Click(wxWindowID id)
    {
        auto& button = Control<wxButton>(id);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(&button);
        button.GetEventHandler()->ProcessEvent(click);
    }

    void Choose(wxWindowID id, const wxString& text)
    {
        auto& choice = Control<wxChoice>(id);
        choice.SetStringSelection(text);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(&choice);
        event.SetInt(choice.GetSelection());
        event.SetString(text);
        choice.GetEventHandler()->ProcessEvent(event);
    }

    void Pick(wxWindowID id)
    {
        auto& radio = Control<wxRadioButton>(id);
        radio.SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, id);
        event.SetEventObject(&radio);
        event.SetInt(1);
        radio.GetEventHandler()->ProcessEvent(event);
    }

    void SelectRow(const wxString& name)
    {
        auto& list = Control<wxListBox>(10003);
        const int row = list.FindString(name, true);
        ASSERT_NE(row, wxNOT_FOUND) << name;
        list.SetSelection(row);
        wxCommandEvent event(wxEVT_LISTBOX, 10003);
        event.SetEventObject(&list);
        event.SetInt(row);
        event.SetExtraLong(1);
        list.GetEventHandler()->ProcessEvent(event);
    }

    // Typing into a text control as the user does.
    void Type(wxWindowID id, const wxString& text) { Control<wxTextCtrl>(id).SetValue(text); }

    wxArrayString Rows() { return Control<wxListBox>(10003).GetStrings(); }
    wxArrayString Pages()
    {
        auto& book = Control<wxChoicebook>(10024);
        wxArrayString pages;
        for (size_t i = 0; i < book.GetPageCount(); ++i)
            pages.Add(book.GetPageText(i));
        return pages;
    }
    bool ApplyEnabled() { return Control<wxButton>(wxID_APPLY).IsEnabled(); }
    wxString ValueOf(const wxString& accountId, const char* key)
    {
        return manager->CopyAccounts().GetProperties(accountId)[key];
    }

    olvex::test::TempDir m_dir;
    const wxString m_locator = BuildDefaultAccountLocator(m_dir.WxPath());
    wxFrame* m_frame = new wxFrame(nullptr, wxID_ANY, "Main");
    std::unique_ptr<qor::NetworkManager> manager;
    NetWindows* windows = nullptr;
};

const AccountProperties kAlpha = {{"Account Id", "{a}"}, {"Account Name", "Alpha"}, {"Protocol", "FTP"},
                                  {"Server Address", "127.0.0.1"}, {"Port", "2121"}};
const AccountProperties kBeta = {{"Account Id", "{b}"}, {"Account Name", "Beta"}, {"Protocol", "SFTP"},
                                 {"SSH Authentication Type", "AuthenticationTypePublicKey"}};

wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString strings;
    for (const char* text : texts)
        strings.Add(text);
    return strings;
}

TEST_F(AccountManagerWindow, AnEmptyListShowsTheMessageAndAddsNameNewAccountsInTurn)
{
    Start({});
    NetAccountManager& dialog = Open();
    EXPECT_FALSE(Control<wxNotebook>(10004).IsShown());
    SaveScreenshot(&dialog, "AccountManagerEmpty");
    EXPECT_FALSE(ApplyEnabled());

    for (int i = 0; i < 3; ++i)
        Click(10005);
    EXPECT_EQ(Rows(), Strings({"New Account 1", "New Account 2", "New Account 3"}));
    EXPECT_TRUE(Control<wxNotebook>(10004).IsShown());
    EXPECT_TRUE(ApplyEnabled());
    EXPECT_EQ(dialog.GetAccounts().GetChanged().size(), 3u);

    // A name that differs only in case blocks its number; removing shows the row before.
    Type(10012, "new account 4");
    Click(wxID_APPLY);
    EXPECT_EQ(manager->CopyAccounts().GetAccounts().size(), 3u);
    Click(10005);
    Click(10005);
    EXPECT_EQ(Rows(), Strings({"New Account 1", "New Account 2", "New Account 3", "new account 4", "New Account 5"}));
    SelectRow("New Account 2");
    Click(10006);
    EXPECT_EQ(Control<wxListBox>(10003).GetStringSelection(), "New Account 1");
    EXPECT_EQ(Rows().size(), 4u);
    Click(wxID_OK);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(manager->CopyAccounts().GetAccounts().size(), 4u);
    EXPECT_EQ(manager->CopyAccounts().GetRemoved().size(), 1u);
}

TEST_F(AccountManagerWindow, ThePagesAndTheKeyControlsFollowTheProtocolAndTheAuthentication)
{
    Start({kAlpha});
    NetAccountManager& dialog = Open();
    EXPECT_EQ(Pages(), Strings({"Connection", "Parsing and Filtering", "Advanced"}));
    EXPECT_EQ(Control<wxTextCtrl>(10074).GetValue(), "2121");
    SaveScreenshot(&dialog, "AccountManagerFTP");

    Choose(10016, "SFTP");
    EXPECT_EQ(Pages(), Strings({"Connection", "Parsing and Filtering", "SSH", "Advanced"}));
    EXPECT_EQ(Control<wxChoicebook>(10024).GetSelection(), 0);
    EXPECT_EQ(Control<wxTextCtrl>(10074).GetValue(), "22");
    for (wxWindowID id : {10104, 10105, 10035, 10053, 10036})
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    for (wxWindowID id : {10048, 10049, 10050})
        EXPECT_FALSE(dialog.FindWindow(id)->IsEnabled()) << id;
    Pick(10046);
    for (wxWindowID id : {10048, 10049, 10050})
        EXPECT_TRUE(dialog.FindWindow(id)->IsEnabled()) << id;
    Control<wxChoicebook>(10024).SetSelection(2);
    SaveScreenshot(&dialog, "AccountManagerSFTP");

    Choose(10016, "FTPS - Implicit");
    EXPECT_EQ(Pages(), Strings({"Connection", "Parsing and Filtering", "SSL", "Advanced"}));
    EXPECT_EQ(Control<wxTextCtrl>(10074).GetValue(), "990");
    EXPECT_TRUE(dialog.FindWindow(10036)->IsEnabled());
    Control<wxChoicebook>(10024).SetSelection(2);
    SaveScreenshot(&dialog, "AccountManagerFTPS");

    // The login password and the proxy password are both masked.
    EXPECT_TRUE(Control<wxTextCtrl>(10015).HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(Control<wxTextCtrl>(10043).HasFlag(wxTE_PASSWORD));
    Control<wxNotebook>(10004).SetSelection(2);
    SaveScreenshot(&dialog, "AccountManagerProxy");

    Type(10036, "-la");
    Choose(10026, "UNIX");
    EXPECT_EQ(Control<wxTextCtrl>(10036).GetValue(), "-la");
    Choose(10026, "Tandem Guardian");
    EXPECT_TRUE(Control<wxTextCtrl>(10036).GetValue().empty());
    EXPECT_TRUE(Control<wxRadioButton>(10033).GetValue());
}

TEST_F(AccountManagerWindow, FillingNeverEnablesApplyAndEditsOfTwoAccountsAreAppliedTogether)
{
    Start({kAlpha, kBeta});
    NetAccountManager& dialog = Open("{b}");
    EXPECT_EQ(dialog.GetCurrentAccountId(), "{b}");
    EXPECT_TRUE(Control<wxRadioButton>(10046).GetValue());
    EXPECT_TRUE(dialog.FindWindow(10049)->IsEnabled());
    SelectRow("Alpha");
    EXPECT_FALSE(ApplyEnabled());

    Type(10025, "6");
    EXPECT_TRUE(ApplyEnabled());
    SelectRow("Beta");
    Type(10054, "session");
    EXPECT_EQ(ValueOf("{a}", "Connection Limit"), "");
    Click(wxID_APPLY);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(ValueOf("{a}", "Connection Limit"), "6");
    EXPECT_EQ(ValueOf("{b}", "Session Name"), "session");
    EXPECT_EQ(ValueOf("{b}", "Filter Type"), "FilterTypeLocal");
    EXPECT_EQ(dialog.GetCurrentAccountId(), "{a}");
    Click(wxID_CANCEL);
}

TEST_F(AccountManagerWindow, OkWithoutChangesCancelAndTheCloseBoxSendNothing)
{
    Start({kAlpha});
    const qor::AccountList loaded = manager->CopyAccounts();
    const auto unchanged = [&] {
        const qor::AccountList accounts = manager->CopyAccounts();
        return accounts.GetChanged() == loaded.GetChanged() && accounts.GetRemoved() == loaded.GetRemoved() &&
               accounts.GetAccounts() == loaded.GetAccounts();
    };
    NetAccountManager& dialog = Open();
    Click(wxID_OK);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(unchanged());

    Open();
    Type(10012, "Changed");
    Click(wxID_CANCEL);
    EXPECT_TRUE(unchanged());
    EXPECT_TRUE(dialog.GetAccounts().GetAccounts().empty());

    Open();
    EXPECT_EQ(Control<wxTextCtrl>(10012).GetValue(), "Alpha");
    Type(10012, "Changed");
    dialog.Close();
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(unchanged());
}

TEST_F(AccountManagerWindow, AnAccountWithoutANameIsListedAndCanBeRemoved)
{
    Start({kAlpha, {{"Account Id", "{n}"}, {"Server Address", "127.0.0.2"}}});
    Open();
    EXPECT_EQ(Rows(), Strings({"(no name)", "Alpha"}));
    SelectRow("(no name)");
    EXPECT_EQ(Control<wxTextCtrl>(10012).GetValue(), "");
    EXPECT_EQ(windows->GetAccountManager()->GetCurrentAccountId(), "{n}");
    Click(10006);
    EXPECT_FALSE(windows->GetAccountManager()->GetAccounts().Contains("{n}"));
    EXPECT_TRUE(ApplyEnabled());
    Click(wxID_APPLY);
    EXPECT_FALSE(manager->CopyAccounts().Contains("{n}"));
    EXPECT_TRUE(manager->CopyAccounts().Contains("{a}"));
    Click(wxID_CANCEL);
}

TEST_F(AccountManagerWindow, HelpGoesToTheParentAndTheChoosersFillTheirTexts)
{
    Start({kBeta});
    int helps = 0;
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++helps; }, wxID_HELP_CONTENTS);
    NetAccountManager& dialog = Open();
    Click(wxID_HELP);
    EXPECT_EQ(helps, 1);

    std::vector<std::pair<wxString, bool>> asked;
    dialog.SetPathChooser([&](const wxString& title, bool folder) {
        asked.emplace_back(title, folder);
        return folder ? wxString("/srv/local") : wxString();
    });
    Click(10050);
    wxBitmap chooserPicture;
    GetAppBitmapSmall(chooserPicture, 6, 0);
    EXPECT_TRUE(olvex::test::SamePicture(Control<wxButton>(10068).GetBitmap().ConvertToImage(),
                                         chooserPicture.ConvertToImage()))
        << "the folder chooser shows its picture";
    Click(10068);
    EXPECT_EQ(asked, (std::vector<std::pair<wxString, bool>>{{"Choose private key file", false},
                                                             {"Choose a folder", true}}));
    EXPECT_TRUE(Control<wxTextCtrl>(10049).GetValue().empty());
    EXPECT_EQ(Control<wxTextCtrl>(10038).GetValue(), "/srv/local");
    Click(wxID_CANCEL);
}

TEST_F(AccountManagerWindow, AModalShowingLetsOtherThreadsReachTheManagerAndApplies)
{
    Start({kAlpha});
    bool reached = false;
    wxTheApp->CallAfter([&] {
        // Another thread takes the manager's lock while the dialog is up.
        auto copy = std::async(std::launch::async, [&] { return manager->CopyAccounts(); });
        reached = copy.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        Type(10012, "Renamed");
        Click(wxID_OK);
    });
    windows->SetShiftTest([] { return false; });
    EXPECT_TRUE(manager->ShowAccountManager(nullptr, wxString(), true));
    EXPECT_TRUE(reached);
    EXPECT_EQ(windows->GetAccountManager(), nullptr);
    EXPECT_EQ(ValueOf("{a}", "Account Name"), "Renamed");
}

TEST_F(AccountManagerWindow, TheAccountManagerCommandOpensTheAccountAndShiftMergesTheFilesFirst)
{
    Start({kAlpha, kBeta});
    int shiftAsked = 0;
    windows->SetShiftTest([&] {
        ++shiftAsked;
        return true;
    });
    manager->OnAccountManagerCommand("{b}");
    EXPECT_EQ(shiftAsked, 1);
    ASSERT_NE(windows->GetAccountManager(), nullptr);
    EXPECT_EQ(windows->GetAccountManager()->GetCurrentAccountId(), "{b}");
    EXPECT_TRUE(manager->SaveStateAndCloseWindows());
    EXPECT_EQ(windows->GetAccountManager(), nullptr);
}

}  // namespace

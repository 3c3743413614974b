// The windows a person opens over the main frame come up and go again
// without a toolkit warning: sizes the toolkit cannot allocate (a page laid
// out outside its book at the toolkit's default size, a button squeezed under
// its least width) print warnings under a window manager.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <wx/choicebk.h>
#include <wx/statusbr.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "accounts/AccountProperties.h"
#include "accounts/AccountStore.h"
#include "accounts/accountlist.h"
#include "app/frame/main.h"
#include "tests/support/Person.h"
#include "tests/support/ThemeContrast.h"
#include "tests/support/WindowsOverFrame.h"

namespace {

using olvex::test::Person;

// The toolkit's warnings printed after the first `before`, a line each under
// `what`.
std::string WarningsSince(size_t before, const std::string& what)
{
    std::string warned;
    const std::vector<std::string> warnings = olvex::test::ToolkitWarnings();
    for (size_t at = before; at < warnings.size(); ++at)
        warned += what + ": " + warnings[at] + "\n";
    return warned;
}

// The toolkit's warnings printed while each window opened, showed and
// closed, under the window's title.
std::string WarningsOfEachWindow(Person& person, const std::string& when)
{
    std::string warned;
    for (const olvex::test::OverFrame& window : olvex::test::WindowsOverTheFrame()) {
        const size_t before = olvex::test::ToolkitWarnings().size();
        window.open(person);
        if (!person.WaitForWindow(window.title)) {
            ADD_FAILURE() << window.title << " does not open " << when
                          << person.Screenshot("DialogWarningsByHand-no-window");
            continue;
        }
        person.Screenshot("DialogWarningsByHand-" + window.title.utf8_string() + "-" + when);
        person.Key(window.closeKey);
        EXPECT_TRUE(person.WaitUntilGone(window.title)) << window.title << " stays open "
                                                        << person.Screenshot("DialogWarningsByHand-still-open");
        warned += WarningsSince(before, window.title.utf8_string() + " " + when);
    }
    return warned;
}

TEST(DialogWarningsByHand, EachWindowOpensAndClosesWithoutAWarning)
{
    Person person;
    EXPECT_EQ(WarningsOfEachWindow(person, "at-start"), "");
}

OLVEX_BEFORE_START(DialogWarningsByHand, EachWindowShowsAnAccountWithoutAWarning)
{
    qor::AccountList accounts;
    accounts.Insert(AccountProperties{{"Account Id", "warnings-1"},
                                      {"Account Name", "Loopback"},
                                      {"Account Type", "AccountTypeFTP"},
                                      {"Protocol", "FTP"},
                                      {"Server Address", "127.0.0.1"},
                                      {"Port", "21"},
                                      {"User Name", "olvex"}});
    const std::unique_ptr<qor::AccountStore> store(
        CreateAccountStore(BuildDefaultAccountLocator(wxString::FromUTF8(home + "/.config"))));
    ASSERT_TRUE(store && store->Save(accounts));
}

// A control of the shown account manager; main thread only.
wxWindow* AccountManagerControl(wxWindowID id)
{
    wxTopLevelWindow* manager = olvex::test::ShownTopLevel("Account Manager");
    return manager != nullptr ? manager->FindWindow(id) : nullptr;
}

// The toolkit's warnings while a person walks through every page of the
// account in the account manager: each protocol's own pages, then the proxy.
std::string WarningsOfTheAccountsPages(Person& person)
{
    const size_t before = olvex::test::ToolkitWarnings().size();
    person.ChooseMenu({"File", "FTP Account Manager"});
    if (!person.WaitForWindow("Account Manager"))
        return "the account manager does not open\n";
    const std::pair<wxString, std::vector<wxString>> protocols[] = {
        {"FTP", {"Connection", "Parsing and Filtering", "Advanced"}},
        {"SFTP", {"SSH"}},
        {"FTPS - Control Only", {"SSL"}},
    };
    for (const auto& [protocol, pages] : protocols) {
        person.Click("Account Manager", "General");
        person.Choose(person.Where([] { return AccountManagerControl(10016); }), protocol);
        person.Click("Account Manager", "Protocol");
        for (const wxString& page : pages) {
            // The book's own choice, above its pages, picks the page.
            person.Choose(person.Where([] {
                              auto* book = dynamic_cast<wxChoicebook*>(AccountManagerControl(10024));
                              return book != nullptr ? book->GetChoiceCtrl() : nullptr;
                          }),
                          page);
            EXPECT_TRUE(olvex::test::Eventually([&] {
                auto* book = dynamic_cast<wxChoicebook*>(AccountManagerControl(10024));
                return book != nullptr && book->GetSelection() != wxNOT_FOUND &&
                       book->GetPageText(book->GetSelection()) == page && book->GetCurrentPage() != nullptr &&
                       book->GetCurrentPage()->IsShownOnScreen();
            })) << page << person.Screenshot("DialogWarningsByHand-page-not-shown");
            person.Screenshot("DialogWarningsByHand-account-" + page.utf8_string());
        }
    }
    person.Click("Account Manager", "Proxy");
    person.Screenshot("DialogWarningsByHand-account-Proxy");
    person.Key("Escape");
    EXPECT_TRUE(person.WaitUntilGone("Account Manager"));
    return WarningsSince(before, "the account's pages");
}

// The account manager shows the account's pages, the remote windows its name.
TEST(DialogWarningsByHand, EachWindowShowsAnAccountWithoutAWarning)
{
    Person person;
    EXPECT_EQ(WarningsOfEachWindow(person, "with-an-account") + WarningsOfTheAccountsPages(person), "");
}

// A file the program cannot read at start, a pipe where the accounts belong,
// brings up the start-up notice box; neither it nor a local search after it
// makes the toolkit warn.
OLVEX_BEFORE_START(DialogWarningsByHand, TheStartUpNoticeBoxComesAndGoesWithoutAWarning)
{
    const std::string folder = home + "/.config/Qorsoft/Common/FTP Accounts";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder + "/QorFTPAccountsU.txt").c_str(), 0600), 0);
    std::filesystem::create_directories(home + "/found");
    std::ofstream(home + "/found/needle.txt") << "x\n";
}

TEST(DialogWarningsByHand, TheStartUpNoticeBoxComesAndGoesWithoutAWarning)
{
    Person person;
    ASSERT_TRUE(person.WaitForWindow("Olvex: Warning")) << person.Screenshot("DialogWarningsByHand-no-notice");
    person.Screenshot("DialogWarningsByHand-start-up-notice");
    person.Click("Olvex: Warning", "OK");
    EXPECT_TRUE(person.WaitUntilGone("Olvex: Warning"));

    // A local search to its end.
    person.TypeInto(person.FieldAfter("Olvex", "Find what:"), "needle");
    person.TypeInto(person.FieldAfter("Olvex", "Find where:"), olvex::test::Home() + "/found");
    person.Key("Return");
    person.Click("Olvex", "Start");
    EXPECT_TRUE(olvex::test::Eventually([] {
        return !olvex::test::MainFrame()->IsSearchRunning() &&
               olvex::test::MainFrame()->GetStatusBar()->GetStatusText(0) == "Ready";
    })) << person.Screenshot("DialogWarningsByHand-search-not-ended");
    person.Screenshot("DialogWarningsByHand-searched");
    EXPECT_EQ(WarningsSince(0, "from the start to the search's end"), "");
}

TEST(DialogWarningsByHand, EachWindowOpensAfterASwitchOfThemeWithoutAWarning)
{
    Person person;
    std::string warned;
    for (const std::string theme : {"Charcoal", "Classic"}) {
        olvex::test::ChooseTheme(person, theme);
        warned += WarningsOfEachWindow(person, "after-" + theme);
    }
    EXPECT_EQ(warned, "");
}

}  // namespace

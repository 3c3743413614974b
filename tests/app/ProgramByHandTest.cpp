// The program as a person meets it at its first start: menus opened and
// windows closed with the pointer and the keyboard.

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/html/htmlwin.h>
#include <wx/webview.h>

#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/support/Contrast.h"
#include "tests/support/Person.h"
#include "tests/support/TempDir.h"
#include "util/qorHtmlMessageDialog.h"

namespace {

using olvex::test::MainFrame;
using olvex::test::OnMain;
using olvex::test::Person;
using olvex::test::Spot;

TEST(ProgramByHand, TheAboutBoxOpensFromTheHelpMenuAndClosesWithEscape)
{
    Person person;
    person.Screenshot("ProgramByHand-start");
    person.ChooseMenu({"Help", "About..."});
    ASSERT_TRUE(person.WaitForWindow("About...")) << person.Screenshot("ProgramByHand-no-about");
    EXPECT_NE(person.TextOf("About...").Find("Olvex"), wxNOT_FOUND) << person.TextOf("About...");
    person.Screenshot("ProgramByHand-about");
    person.Key("Escape");
    EXPECT_TRUE(person.WaitUntilGone("About..."));
}

// With no account the pages stand hidden; the keyboard was left on a field
// of theirs and Esc did nothing.
TEST(ProgramByHand, TheAccountManagerWithNoAccountClosesWithEscape)
{
    Person person;
    person.ChooseMenu({"File", "FTP Account Manager"});
    ASSERT_TRUE(person.WaitForWindow("Account Manager")) << person.Screenshot("ProgramByHand-no-account-manager");
    ASSERT_TRUE(person.Find("Account Manager", "Click Add Account to create a new account.").Found());
    person.Key("Escape");
    EXPECT_TRUE(person.WaitUntilGone("Account Manager")) << person.Screenshot("ProgramByHand-account-manager-stays");
}

// With no search there is nothing to cancel: the setup panel's Cancel stays
// off while the remote browser is open over the frame, and after it closes,
// in either mode.
TEST(ProgramByHand, TheSetupPanelsCancelStaysOffWhileTheBrowserIsOpen)
{
    Person person;
    for (const bool duplicates : {false, true}) {
        SCOPED_TRACE(duplicates ? "find duplicates" : "find files");
        if (duplicates) {
            person.Click("Olvex", "Find duplicates");
            ASSERT_TRUE(olvex::test::Eventually([] { return MainFrame()->GetFinderSetup()->GetFDSetup()->IsShownOnScreen(); }));
        }
        const auto cancelEnabled = [duplicates] {
            return OnMain<bool>(std::function<bool()>([duplicates] {
                FinderSetup* setup = MainFrame()->GetFinderSetup();
                return duplicates ? setup->GetFDSetup()->FindWindow(FDSetup::ID_CANCEL)->IsEnabled()
                                  : setup->GetFWSetup()->GetCancelButton()->IsEnabled();
            }));
        };
        ASSERT_FALSE(cancelEnabled());
        person.ChooseMenu({"File", "FTP Browser"});
        ASSERT_TRUE(person.WaitForWindow("Browser")) << person.Screenshot("ProgramByHand-no-browser");
        // The browser as the person sees it: shown with its layout settled.
        ASSERT_TRUE(olvex::test::WaitForLayout([] { return olvex::test::ShownTopLevel("Browser"); }))
            << person.Screenshot("ProgramByHand-browser-moves");
        person.Screenshot(duplicates ? "ProgramByHand-browser-open-duplicates" : "ProgramByHand-browser-open");
        EXPECT_FALSE(cancelEnabled()) << "with the browser open";
        person.Key("Escape");
        ASSERT_TRUE(person.WaitUntilGone("Browser"));
        EXPECT_FALSE(cancelEnabled()) << "after the browser closed";
    }
}

TEST(ProgramByHand, ARightClickOnTheExplorerTreeShowsItsMenu)
{
    Person person;
    person.RightClick(person.Find("Olvex", "Home directory"));
    const wxString labels = person.WaitForPopup();
    person.Screenshot("ProgramByHand-explorer-menu");
    EXPECT_NE(labels.Find("Add directory to Find Locations"), wxNOT_FOUND) << labels;
    person.Key("Escape");
}

// A question of the desktop's own message dialog, answered with the pointer:
// the folder stays.
TEST(ProgramByHand, ANoToTheExplorersDeleteQuestionKeepsTheFolder)
{
    Person person;
    const std::string folder = olvex::test::Home() + "/kept";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    person.RightClick(person.Find("Olvex", "Home directory"));
    person.ChoosePopup({"Refresh"});
    person.RightClick(person.Find("Olvex", "kept"));
    person.ChoosePopup({"Delete directory"});
    ASSERT_TRUE(person.WaitForWindow("Delete")) << person.Screenshot("ProgramByHand-no-question");
    EXPECT_NE(person.TextOf("Delete").Find("kept"), wxNOT_FOUND) << person.TextOf("Delete");
    person.Screenshot("ProgramByHand-delete-question");
    person.Click("Delete", "No");
    EXPECT_TRUE(person.WaitUntilGone("Delete"));
    struct stat status{};
    EXPECT_EQ(stat(folder.c_str(), &status), 0) << "the folder was deleted";
}

// A settings file that cannot be read is kept aside at start; the person is
// told so in a warning once the frame is up, rather than in a log file.
OLVEX_BEFORE_START(ProgramByHand, AnUnreadableSettingsFileIsReportedInAWarning)
{
    const std::string folder = home + "/.config/Qorsoft/Olvex";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/ov.conf") << "; " << std::string(5 << 20, 'x') << "\n";
}

TEST(ProgramByHand, AnUnreadableSettingsFileIsReportedInAWarning)
{
    Person person;
    ASSERT_TRUE(person.WaitForWindow("Olvex: Warning")) << person.Screenshot("ProgramByHand-no-warning");
    const wxString text = person.TextOf("Olvex: Warning");
    EXPECT_NE(text.Find("cannot be read"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("ov.conf.bak"), wxNOT_FOUND) << "where the file was kept: " << text;
    person.Screenshot("ProgramByHand-settings-warning");
    person.Click("Olvex: Warning", "OK");
    EXPECT_TRUE(person.WaitUntilGone("Olvex: Warning"));
}

// The editor is not installed here: its toolbar button explains so in a page
// shipped beside the program, which a button or Esc closes.
// The page window shown under `title`; main thread only.
qorHtmlMessageDialog* ShownPage(const wxString& title)
{
    return dynamic_cast<qorHtmlMessageDialog*>(olvex::test::ShownTopLevel(title));
}

// The text of the page the window shows, as loaded so far; main thread only.
wxString PageText(const qorHtmlMessageDialog& page)
{
    if (auto* web = dynamic_cast<wxWebView*>(page.GetPageWindow()); web != nullptr) {
        wxString text;
        return !web->IsBusy() && web->RunScript("document.body.innerText", &text) ? text : wxString();
    }
    return static_cast<wxHtmlWindow*>(page.GetPageWindow())->ToText();
}

TEST(ProgramByHand, AMissingEditorIsExplainedInAPageThatClosesWithItsButtonOrEscape)
{
    Person person;
    const wxRect button = olvex::test::OnMain<wxRect>([] {
        for (wxWindow* child : olvex::test::MainFrame()->GetChildren())
            if (auto* toolbar = dynamic_cast<wxAuiToolBar*>(child); toolbar != nullptr &&
                                                                    toolbar->FindTool(ID_OPEN_IN_BN) != nullptr) {
                const wxRect rect = toolbar->GetToolRect(ID_OPEN_IN_BN);
                return wxRect(toolbar->ClientToScreen(rect.GetPosition()), rect.GetSize());
            }
        return wxRect();
    });
    ASSERT_FALSE(button.IsEmpty()) << "no toolbar holds the editor's button";
    const wxString title = "Brindle is not installed!";
    for (const bool byEscape : {true, false}) {
        person.Click(Spot{button, "the editor's toolbar button"});
        ASSERT_TRUE(person.WaitForWindow(title)) << person.Screenshot("ProgramByHand-no-editor-page");
        const Spot close = person.Find(title, "Close");
        ASSERT_TRUE(close.Found()) << person.TextOf(title);
        // The page as the person reads it: its text loaded and drawn.
        wxString text;
        EXPECT_TRUE(olvex::test::Eventually([&] {
            const qorHtmlMessageDialog* page = ShownPage(title);
            text = page != nullptr ? PageText(*page) : wxString();
            return text.Contains("It was not found on this computer");
        })) << text;
        const Spot body = person.Where([&] { return ShownPage(title)->GetPageWindow(); });
        double drawn = 1;
        for (int look = 0; look < 40 && drawn < 4.5; ++look) {
            wxImage screen;
            screen.LoadFile(wxString::FromUTF8(person.Screenshot("ProgramByHand-editor-not-installed")));
            drawn = olvex::test::DrawnPairIn(screen, body.rect).Ratio();
            if (drawn < 4.5)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        EXPECT_GE(drawn, 4.5) << "the page's body is not drawn";
        // The button is looked for again: the page may have moved it while
        // it loaded.
        if (byEscape)
            person.Key("Escape");
        else
            person.Click(person.Find(title, "Close"));
        EXPECT_TRUE(person.WaitUntilGone(title)) << (byEscape ? "Esc" : "Close");
    }
}

// A stand-in for xdg-open, first on PATH, that does what `body` says.
void PutOpenerOnPath(const std::string& home, const std::string& body)
{
    const std::string folder = home + "/bin";
    std::filesystem::create_directories(folder);
    const std::string opener = folder + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\n" << body << "\n";
    chmod(opener.c_str(), 0755);
    setenv("PATH", (folder + ":" + std::getenv("PATH")).c_str(), 1);
}

// xdg-open ends with 3 when it finds no browser to start: the person is told
// where the help is, rather than left waiting for a page that never comes.
OLVEX_BEFORE_START(ProgramByHand, OnlineHelpWithNoBrowserToStartSaysSo)
{
    PutOpenerOnPath(home, "exit 3");
}

TEST(ProgramByHand, OnlineHelpWithNoBrowserToStartSaysSo)
{
    Person person;
    person.ChooseMenu({"Help", "Online Help"});
    ASSERT_TRUE(person.WaitForWindow("Olvex: Warning")) << person.Screenshot("ProgramByHand-help-unsaid");
    const wxString text = person.TextOf("Olvex: Warning");
    EXPECT_NE(text.Find("No web browser"), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find("https://"), wxNOT_FOUND) << "where the help is: " << text;
    person.Screenshot("ProgramByHand-no-browser");
    person.Click("Olvex: Warning", "OK");
    EXPECT_TRUE(person.WaitUntilGone("Olvex: Warning"));
}

// A browser that takes the address: nothing more is said.
OLVEX_BEFORE_START(ProgramByHand, OnlineHelpOpensInTheBrowser)
{
    PutOpenerOnPath(home, "echo $$ > \"$HOME/opener.pid\"; printf '%s' \"$1\" > \"$HOME/opened\"");
}

TEST(ProgramByHand, OnlineHelpOpensInTheBrowser)
{
    Person person;
    person.ChooseMenu({"Help", "Online Help"});
    const std::string opened = olvex::test::Home() + "/opened";
    std::string address;
    EXPECT_TRUE(olvex::test::Eventually([&] {
        std::ostringstream text;
        text << std::ifstream(opened).rdbuf();
        address = text.str();
        return !address.empty();
    })) << "xdg-open was not started";
    EXPECT_EQ(address.rfind("https://", 0), 0U) << address;
    // The program has the opener's end: the opener is gone (reaped), and
    // the program has answered since.
    const pid_t opener = std::stoi(olvex::test::ReadFile(olvex::test::Home() + "/opener.pid"));
    EXPECT_TRUE(olvex::test::EventuallyHere([opener] { return kill(opener, 0) != 0 && errno == ESRCH; }))
        << "the opener was not reaped";
    OnMain([] {});
    EXPECT_FALSE(person.SeesWindow("Olvex: Warning")) << person.Screenshot("ProgramByHand-browser-warned");
}

}  // namespace

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "dialogs/FDSetup.h"
#include "dialogs/FWSetup.h"
#include "dialogs/findfiles/RegexSyntaxMenus.h"
#include "dialogs/FinderSetup.h"
#include "dialogs/SearchPathListCtrl.h"
#include "dialogs/explorer/ExplorerHost.h"
#include "dialogs/explorer/ovDropTarget.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::TempDir;
using olvex::test::TestSettings;

// A main frame in little: it holds the setup container, hands out its path
// lists and records the mode commands the container posts.
class SetupHostFrame : public wxFrame, public ExplorerHost {
public:
    SetupHostFrame() : wxFrame(nullptr, wxID_ANY, "Setup", wxDefaultPosition, wxSize(500, 450))
    {
        wxTheApp->SetTopWindow(this);
        for (int command : {30098, 30099})
            Bind(wxEventTypeTag<wxCommandEvent>(command), [this](wxCommandEvent& event) {
                commands.push_back(event.GetId());
                ovConfig::Get()->Setmode(event.GetId() == 30099 ? 1 : 0);
                finder->ShowMode(event.GetId() == 30099 ? 1 : 0);
            });
        finder = new FinderSetup(this, 10985, wxDefaultPosition, wxSize(400, 300), wxTAB_TRAVERSAL);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(finder, 1, wxEXPAND);
        SetSizer(sizer);
    }

    wxWindow* GetExplorerHostWindow() override { return this; }
    SearchLocationList& GetSearchLocationList(int mode) override
    {
        return mode == 1 ? finder->GetFDSetup()->GetSearchLocationList()
                         : finder->GetFWSetup()->GetSearchLocationList();
    }
    void ForwardPathToExplorer(const wxString&, int) override {}
    void OpenFile(const wxString&) override {}
    bool EditExplorerFilters(wxString&) override { return false; }

    FinderSetup* finder = nullptr;
    std::vector<int> commands;
};

// Settings of their own, a frame, and the path lists' messages recorded.
class SetupPanelsTest : public ::testing::Test {
protected:
    SetupPanelsTest()
    {
        SearchPathListCtrl::SetMessageSink([this](const wxString& text, bool) { messages.Add(text); });
    }
    ~SetupPanelsTest() override
    {
        SearchPathListCtrl::SetMessageSink({});
        if (frame != nullptr)
            frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    SetupHostFrame* Open(int storedMode)
    {
        settings->Setmode(storedMode);
        frame = new SetupHostFrame;
        frame->Show();
        olvex::test::PumpWindowsUntil([this] { return !frame->commands.empty(); }, 2000);
        return frame;
    }

    TestSettings settings;
    TempDir dir;
    SetupHostFrame* frame = nullptr;
    wxArrayString messages;
};

TEST_F(SetupPanelsTest, StoredModeChoosesThePanelThroughThePostedCommand)
{
    settings->SetSearchFWPaths(wxSplit("/b,/a", ','));
    settings->SetSearchSubdirectories(false);
    Open(0);
    EXPECT_EQ(frame->commands, std::vector<int>{30098});
    FWSetup* findFiles = frame->finder->GetFWSetup();
    EXPECT_TRUE(findFiles->IsShown());
    EXPECT_FALSE(frame->finder->GetFDSetup()->IsShown());
    EXPECT_EQ(findFiles->GetPathList()->GetRowCount(), 2u);
    EXPECT_EQ(findFiles->GetPathList()->GetRowText(0), "/b");
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(findFiles->FindWindow(10965))->GetValue());
    EXPECT_EQ(findFiles->GetId(), 10949);
    EXPECT_EQ(frame->finder->GetFDSetup()->GetId(), 10972);
    EXPECT_EQ(frame->finder->GetName(), "panel");
}

TEST_F(SetupPanelsTest, ModeTwoShowsFindFilesFirstThenDuplicates)
{
    settings->SetSearchFDPaths(wxSplit("/dup", ','));
    settings->Setmode(2);
    frame = new SetupHostFrame;
    EXPECT_TRUE(frame->finder->GetFWSetup()->IsShown()) << "before the posted command";
    frame->Show();
    ASSERT_TRUE(olvex::test::PumpWindowsUntil([this] { return !frame->commands.empty(); }, 2000));
    EXPECT_EQ(frame->commands, std::vector<int>{30099});
    EXPECT_TRUE(frame->finder->GetFDSetup()->IsShown());
    EXPECT_FALSE(frame->finder->GetFWSetup()->IsShown());
    EXPECT_EQ(frame->finder->GetFDSetup()->GetSearchLocationList().GetPaths(), wxSplit("/dup", ','));
    EXPECT_EQ(settings->GetSearchFDPaths(), wxSplit("/dup", ',')) << "loading wrote no list";
}

TEST_F(SetupPanelsTest, DroppedAndTypedPathsAreCheckedAddedAndSaved)
{
    Open(0);
    FWSetup* findFiles = frame->finder->GetFWSetup();
    const wxString file = wxString::FromUTF8(dir.WriteFile("a.txt", "x"));
    ovDropTarget target(frame->finder->GetFDSetup()->GetPathList());
    EXPECT_TRUE(target.OnDropFiles(0, 0, wxSplit(file + "\n" + dir.WxPath() + "\n" + file, '\n')));
    EXPECT_EQ(settings->GetSearchFWPaths(), wxSplit(dir.WxPath() + "\n" + file, '\n'));
    EXPECT_EQ(messages, wxArrayString(1, "Duplicate folder path. Please add another path."));

    EXPECT_FALSE(findFiles->AddCheckedPath(dir.WxPath() + "/"));
    EXPECT_TRUE(findFiles->AddCheckedPath("/"));
    EXPECT_EQ(settings->GetSearchFWPaths().front(), "/");
    EXPECT_FALSE(findFiles->ReplaceCheckedPath(file, 0));
    const wxString parent = wxPathOnly(dir.WxPath());
    EXPECT_TRUE(findFiles->ReplaceCheckedPath(parent + "/", 0));
    EXPECT_EQ(settings->GetSearchFWPaths(), wxSplit(parent + "\n" + dir.WxPath() + "\n" + file, '\n'));
    EXPECT_EQ(findFiles->GetPathList()->GetRowText(0), parent);

    // A remote folder keeps the "/" that has it searched as a folder, in the
    // list and in the location history, in both panels.
    const wxString remote = "QORNET::7::ftp://host/tree/";
    EXPECT_TRUE(findFiles->AddPathFromUser(remote));
    EXPECT_EQ(settings->GetSearchFWPaths().front(), remote);
    EXPECT_EQ(findFiles->GetLocationHistory().front(), remote);
    settings->Setmode(1);
    EXPECT_TRUE(frame->finder->GetFDSetup()->AddCheckedPath(remote));
    EXPECT_EQ(settings->GetSearchFDPaths(), wxArrayString(1, &remote));

    ovDropTarget orphan(nullptr);
    EXPECT_FALSE(orphan.OnDropFiles(0, 0, wxArrayString(1, file)));
}

TEST_F(SetupPanelsTest, IdleStateAndTabKeys)
{
    Open(0);
    FWSetup* findFiles = frame->finder->GetFWSetup();
    auto* start = new wxButton(findFiles, wxID_ANY, "&Pause");
    auto* cancel = new wxButton(findFiles, wxID_ANY, "Cancel");
    findFiles->EnableControls(false);
    findFiles->GetSearchLocationList().Enable(false);
    findFiles->RestoreIdleState(start, cancel);
    EXPECT_EQ(start->GetLabel(), "&Start");
    EXPECT_FALSE(cancel->IsEnabled());
    EXPECT_TRUE(findFiles->GetPathList()->IsEnabled());
    EXPECT_TRUE(findFiles->FindWindow(10965)->IsEnabled());

    wxKeyEvent other(wxEVT_KEY_DOWN);
    other.m_keyCode = 'A';
    findFiles->OnPathEntryKey(other);
    EXPECT_TRUE(other.GetSkipped());
    wxKeyEvent tab(wxEVT_KEY_DOWN);
    tab.m_keyCode = WXK_TAB;
    findFiles->OnPathEntryKey(tab);
    EXPECT_FALSE(tab.GetSkipped());
}

TEST_F(SetupPanelsTest, RegexMenusShowTheTokenAndItsDescription)
{
    Open(0);
    FWSetup* findFiles = frame->finder->GetFWSetup();
    const RegexSyntaxKind kinds[] = {RegexSyntaxKind::Perl, RegexSyntaxKind::Unix, RegexSyntaxKind::Brindle};
    for (int syntax = 0; syntax < 3; ++syntax) {
        wxMenu* menu = findFiles->GetRegexMenu(syntax);
        for (const RegexMenuItem& item : RegexMenuItems(kinds[syntax])) {
            const wxMenuItem* shown = menu->FindItem(item.id);
            ASSERT_NE(shown, nullptr) << item.id;
            const wxString label = shown->GetItemLabel();
            EXPECT_EQ(label.Find('\t'), wxNOT_FOUND) << "GTK would take the rest for an accelerator: " << label;
            EXPECT_TRUE(label.StartsWith(wxString::FromUTF8(item.token))) << label;
            EXPECT_TRUE(label.EndsWith(wxString::FromUTF8(item.description))) << label;
        }
    }
}

TEST(ScreenshotSetupPanels, FinderSetup)
{
    TestSettings settings;
    settings->SetSearchFWPaths(wxSplit("/usr/share/doc,/home/ann/projects/olvex/src/dialogs", ','));
    auto* frame = new SetupHostFrame;
    frame->Show();
    olvex::test::SaveScreenshot(frame, "FinderSetup");
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace

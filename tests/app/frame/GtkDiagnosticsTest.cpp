// The main frame under Xvfb prints no warning or critical message of GTK or
// GLib while it starts, runs a search, maximizes its results, shows a print
// preview and closes.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/prntbase.h>

#include "QORThemes/wx/qorcombobox.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "tests/support/GtkDiagnostics.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"

namespace {

using olvex::test::PumpWindowsUntil;

// One frame lives through every phase in order, and one message collector watches it from before
// its creation until after it closes. The checks do not stop the test, so a message in one phase
// still lets the later phases run.
TEST(GtkDiagnostics, TheFrameLivesWithoutWarnings)
{
    SetupConfigPaths(wxString(), wxString());
    ovConfig* config = ovConfig::Get();
    // The configuration outlives a single frame, so the layout, mode, paths and file type are set
    // here, before the frame is built.
    config->SetFramesPerspective(wxString());
    config->Setmode(0);
    config->SetOutputWindowMaximized(false);
    config->SetSearchFWPaths(wxArrayString());
    config->SetFWFileType("*.*");
    olvex::test::TempDir tree;
    tree.WriteFile("a.txt", "a needle\n");
    tree.WriteFile("sub/b.txt", "no\n");

    olvex::test::GtkDiagnostics diagnostics;
    auto* frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                             wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU);
    frame->Show();
    FWSetup* panel = frame->GetFinderSetup()->GetFWSetup();
    ASSERT_TRUE(PumpWindowsUntil([&] { return panel->IsShownOnScreen(); }, 5000));
    // The condition is never true, so this simply handles events for 200 ms and lets late messages
    // arrive.
    PumpWindowsUntil([] { return false; }, 200);
    EXPECT_EQ(diagnostics.Messages(), std::vector<std::string>()) << "at start";
    // Messages from the start are reported once, then skipped by later(). The later checks add up:
    // with 2 messages at the start and 1 during the search, each following check shows that 1
    // again.
    const size_t atStart = diagnostics.Messages().size();
    const auto later = [&] {
        return std::vector<std::string>(diagnostics.Messages().begin() + static_cast<long>(atStart),
                                        diagnostics.Messages().end());
    };

    auto* where = panel->GetFindWhereBox();
    where->SetValue(tree.WxPath());
    wxCommandEvent enter(wxEVT_TEXT_ENTER, where->GetId());
    enter.SetEventObject(where);
    where->GetEventHandler()->ProcessEvent(enter);
    panel->GetFindWhatCtrl()->ChangeValue("*.txt");
    wxCommandEvent start(wxEVT_BUTTON, panel->GetStartButton()->GetId());
    start.SetEventObject(panel->GetStartButton());
    // ProcessEvent runs the handlers before it returns, so the Enter above has been handled by the
    // time Start is pressed.
    panel->GetStartButton()->GetEventHandler()->ProcessEvent(start);
    ASSERT_TRUE(PumpWindowsUntil(
        [&] { return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning(); }, 60000));
    EXPECT_EQ(later(), std::vector<std::string>()) << "during a search";

    wxCommandEvent maximize(wxEVT_MENU, ID_MAXIMIZE_OUTPUT_WINDOW);
    frame->ProcessWindowEvent(maximize);
    PumpWindowsUntil([] { return false; }, 200);
    frame->ProcessWindowEvent(maximize);
    EXPECT_EQ(later(), std::vector<std::string>()) << "maximizing the results";

    frame->PrintPreview(wxString::FromUTF8(tree.WriteFile("PrintPreview.txt", "    a line\r\n")));
    PumpWindowsUntil([] { return false; }, 500);
    // Closing a top-level window only schedules its deletion, so the list stays valid during the
    // loop; the events handled afterwards delete the preview.
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxPreviewFrame*>(window) != nullptr)
            window->Close(true);
    PumpWindowsUntil([] { return false; }, 200);
    EXPECT_EQ(later(), std::vector<std::string>()) << "the print preview";

    // A forced close cannot be vetoed. The frame is deleted while events are pumped, so the
    // pointer must not be used after this.
    frame->Close(true);
    PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
    EXPECT_EQ(later(), std::vector<std::string>()) << "closing";
    ovConfig::Get()->SetOutputWindowMaximized(false);
}

}  // namespace

namespace {

// A failed assertion of the toolkit inside a window test fails that test at
// once with its text; it never waits in a dialog for a click.
TEST(ToolkitAssertions, FailTheRunningCaseAtOnceWithTheirText)
{
    // This passes only if the statement adds exactly one non-fatal failure containing that text.
    EXPECT_NONFATAL_FAILURE(wxFAIL_MSG("a column that does not exist"), "a column that does not exist");
}

}  // namespace

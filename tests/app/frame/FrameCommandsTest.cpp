// The main frame's menu and toolbar entries on the real frame under Xvfb:
// every entry that is enabled has a handler, in each state of the frame; the
// output commands act on a real result list; the preview pane keeps its
// setting; the encoding chosen in its dialog reaches the next search.

#include <fstream>
#include <memory>
#include <set>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include "QORThemes/wx/appimagelists.h"
#include "app/AppIds.h"
#include "app/frame/main.h"
#include "app/ovx.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/EncodingDialog.h"
#include "dialogs/FWSetup.h"
#include "dialogs/FinderSetup.h"
#include "search/SearchResultDataStore.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/OutputSetup.h"
#include "views/OutputWindowView.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"

namespace {

using olvex::test::PumpWindowsUntil;

// Whether an entry of `table` or its bases names the menu command itself,
// not only "any identifier".
bool HasOwnMenuEntry(const wxEventTable* table, int id)
{
    // Follows the chain from the class's own table to those of its bases, the way wxWidgets looks
    // up a handler. A null function marks the end of each table's entries.
    for (; table != nullptr; table = table->baseTable)
        for (const wxEventTableEntry* entry = table->entries; entry->m_fn != nullptr; ++entry) {
            // A single-id entry has wxID_ANY as its last id and is treated as a range of one: an
            // entry for 100 covers 100 to 100, while a range entry from 100 to 105 also takes 103.
            const int last = entry->m_lastId == wxID_ANY ? entry->m_id : entry->m_lastId;
            if (entry->m_eventType == wxEVT_MENU && entry->m_id != wxID_ANY && entry->m_id <= id && id <= last)
                return true;
        }
    return false;
}

// Exists because GetEventTable() is protected in wxWidgets. The class declares no table of its
// own, so the lookup starts at the frame's. Handlers attached at run time with Bind are not in
// these tables.
class ProbeFrame : public ovMain {
public:
    ProbeFrame()
        : ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1100, 760),
                 wxDEFAULT_FRAME_STYLE | wxFRAME_NO_WINDOW_MENU)
    {
    }
    bool HasMenuEntry(int id) const { return HasOwnMenuEntry(GetEventTable(), id); }
};

// The application's own entries (the about box, exit), which the frame's
// commands reach after the frame.
struct ApplicationTable : OvxApp {
    // The static table is protected too, so deriving from the application class opens it without
    // creating an application object.
    static bool HasMenuEntry(int id) { return HasOwnMenuEntry(&sm_eventTable, id); }
};

// Modal dialogs answered in place of the user: `answer` runs on the dialog
// and ends it; without one every dialog is cancelled.
class ScriptedDialogs : public FrameDialogs {
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxNO; }
    wxString AskSavePath(const wxString&) override { return wxString(); }
    int RunModal(wxDialog& dialog) override
    {
        // Counted before the answer runs, so cancelled dialogs are included.
        ++modalRuns;
        // Calling an empty std::function would throw, so a test that sets no answer gets a
        // cancelled dialog.
        return answer ? answer(dialog) : wxID_CANCEL;
    }
    std::function<int(wxDialog&)> answer;
    int modalRuns = 0;
};

// Owns the steps the tests share: building and closing the frame, running a search, and asking the
// frame about a command through the same update and menu events that wxWidgets sends. MakeFrame
// and CloseFrame are kept apart from SetUp so that a test can restart the frame without resetting
// the config, which is how a kept setting is checked.
class FrameCommands : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SetupConfigPaths(wxString(), wxString()); }
    void SetUp() override
    {
        // Every value a test relies on at the start is written before MakeFrame, as the config is
        // shared by all tests in the process.
        ovConfig* config = ovConfig::Get();
        config->SetFramesPerspective(wxString());
        config->Setmode(0);
        config->SetFWSearchCriteria(0);
        config->SetFWMatchNoMatchFiles(false);
        config->SetFWFileType("*.*");
        config->SetSearchSubdirectories(true);
        config->SetFindWhat("needle");
        config->SetFWSendResults(0);
        config->SetFWUseEncoding(false);
        config->SetFWFileEncoding(-1);
        config->SetFWOutputShowPreviewPane(true);
        MakeFrame();
    }
    void TearDown() override { CloseFrame(); }
    void MakeFrame()
    {
        frame = new ProbeFrame;
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The raw pointer is taken before the move, because the frame then owns the dialogs. It is
        // good only as long as the frame keeps them; MakeFrame renews both pointers together.
        dialogs = scripted.get();
        frame->SetDialogs(std::move(scripted));
        frame->Show();
        PumpWindowsUntil([&] { return frame->IsShownOnScreen(); }, 5000);
    }
    void CloseFrame()
    {
        frame->Close(true);
        // The frame is deleted from the event loop some time after Close, so this wait keeps the
        // old frame and a new one from existing side by side.
        PumpWindowsUntil([] { return wxTopLevelWindows.empty(); }, 60000);
    }
    // A find-in-files search for "needle" over the test's folder, started
    // and ended by the find-files panel as the user does it.
    void Search()
    {
        FWSetup* panel = frame->GetFinderSetup()->GetFWSetup();
        // Emptied first, because a test may search twice and the folder would otherwise be added
        // to the list again.
        panel->GetSearchLocationList().Reset();
        panel->GetSearchLocationList().AddPath(tree.WxPath());
        auto* contents = dynamic_cast<wxRadioButton*>(panel->FindWindow(10970));
        contents->SetValue(true);
        // SetValue sends no event, so the panel is told of the chosen mode separately.
        wxCommandEvent choose(wxEVT_RADIOBUTTON, 10970);
        choose.SetEventObject(contents);
        choose.SetInt(1);
        contents->GetEventHandler()->ProcessEvent(choose);
        panel->GetFindWhatCtrl()->ChangeValue("needle");
        wxCommandEvent start(wxEVT_BUTTON, panel->GetStartButton()->GetId());
        start.SetEventObject(panel->GetStartButton());
        panel->GetStartButton()->GetEventHandler()->ProcessEvent(start);
        // A failed ASSERT leaves only this helper, not the test that called it; the calling test
        // goes on and its own checks run on whatever results there are.
        ASSERT_TRUE(PumpWindowsUntil(
            [&] { return panel->IsIdle() && panel->IsSearchDone() && !frame->IsSearchRunning(); }, 60000));
    }
    // The names of the first store's items, for messages.
    wxString Names()
    {
        wxString names;
        qor::SearchResultDataStore* store = frame->GetResultStore(0);
        // Names are joined in store order with "|" after each, so one string comparison checks
        // count, order and content, as in "b.txt|c.txt|a.txt|Summary|".
        for (std::uint64_t i = 0; i < store->GetCount(); ++i) {
            SearchResultItem item;
            if (store->GetItem(i, item))
                names << item.GetName() << "|";
        }
        return names;
    }
    ovListCtrlVirtual* List() { return frame->GetOutputSetup()->GetFindFilesOutput()->GetResultList(0); }
    bool Enabled(int id)
    {
        wxUpdateUIEvent update(id);
        // Starting from disabled means that only a handler that enables the command gives true. A
        // command with no update handler therefore counts as disabled, and EnabledWithoutHandler
        // passes over it.
        update.Enable(false);
        frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    }
    bool Checked(int id)
    {
        // A new update event is unchecked, so true comes only from a handler that checks it.
        wxUpdateUIEvent update(id);
        frame->ProcessWindowEvent(update);
        return update.GetChecked();
    }
    bool Run(int id, int checked = 0)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        // The int is what a handler reads through IsChecked(), so 1 and 0 stand for a toggle
        // switched on and off. The result is false when no handler took the command or the last
        // one skipped it.
        command.SetInt(checked);
        return frame->ProcessWindowEvent(command);
    }
    // Selects the first row once the list has painted its rows.
    bool SelectFirstRow()
    {
        List()->Refresh();
        return PumpWindowsUntil(
            [&] {
                // Selected anew on each poll, because a selection made before the rows are painted
                // may not take; the wait ends once the view reports row 0 as current.
                List()->SelectSingleRow(0);
                return CurrentItem() == 0;
            },
            5000);
    }
    std::uint64_t CurrentItem()
    {
        // Starts at the largest value so that a view that reports no position is not mistaken for
        // one with row 0 selected.
        std::uint64_t position = UINT64_MAX;
        List()->GetView()->GetLastSelectedPosition(position);
        return position;
    }
    // The commands of the menu bar and of every toolbar, as the application
    // dispatches them.
    std::set<int> Entries()
    {
        // A set, because the same command may sit in a menu and on a toolbar and needs checking
        // once.
        std::set<int> ids;
        // A std::function held by reference lets the lambda call itself for submenus, at whatever
        // depth they are nested.
        std::function<void(wxMenu*)> walk = [&](wxMenu* menu) {
            for (wxMenuItem* item : menu->GetMenuItems()) {
                if (item->IsSubMenu())
                    walk(item->GetSubMenu());
                else if (!item->IsSeparator())
                    ids.insert(MapCommandIdToStockId(item->GetId()));
            }
        };
        for (size_t i = 0; i < frame->GetMenuBar()->GetMenuCount(); ++i)
            walk(frame->GetMenuBar()->GetMenu(i));
        for (const auto& [name, definition] : frame->GetToolbarConfig().GetToolbarDefs()) {
            // A definition may be null or hold another kind of toolbar; both give a null pointer
            // here, and the loop condition then skips it.
            auto* toolbar = definition ? dynamic_cast<wxAuiToolBar*>(definition->toolbar) : nullptr;
            for (size_t i = 0; toolbar != nullptr && i < toolbar->GetToolCount(); ++i) {
                const wxAuiToolBarItem* tool = toolbar->FindToolByIndex(static_cast<int>(i));
                // Separators and tools without an id of their own carry no command to check.
                if (tool->GetKind() != wxITEM_SEPARATOR && tool->GetId() != wxID_ANY)
                    ids.insert(MapCommandIdToStockId(tool->GetId()));
            }
        }
        return ids;
    }
    // The enabled entries that no handler takes. A command without an entry
    // of its own is run (twice, so that a toggle ends where it began).
    std::vector<int> EnabledWithoutHandler()
    {
        std::vector<int> missing;
        for (const int id : Entries()) {
            // The tables are asked first, so commands found there are not run. Only what they do
            // not show, such as a handler attached at run time, has to be proved by running it.
            if (!Enabled(id) || frame->HasMenuEntry(id) || ApplicationTable::HasMenuEntry(id))
                continue;
            // The first run that finds no handler is enough to report the command; the second is
            // then not made. Dialogs opened on the way are answered by ScriptedDialogs, so they do
            // not block the test.
            if (!Run(id, 1) || !Run(id, 0))
                missing.push_back(id);
        }
        return missing;
    }

    // The frame is deleted by wxWidgets after Close and the dialogs belong to the frame, so the
    // fixture deletes neither. Both pointers are stale between CloseFrame and the next MakeFrame.
    ProbeFrame* frame = nullptr;
    ScriptedDialogs* dialogs = nullptr;
    olvex::test::TempDir tree;
};

TEST_F(FrameCommands, EveryEnabledEntryHasAHandlerInEveryState)
{
    // Guards the checks below: with few or no entries collected, an empty list of missing handlers
    // would prove nothing.
    EXPECT_GT(Entries().size(), 30u);
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "idle";
    // Disabled entries are passed over by the handler check, so these three are also required to
    // be enabled.
    for (const int id : {ID_NET_ACCOUNT_MANAGER, ID_NET_BROWSE, ID_VIEW_THEMES_MANAGE_THEMES})
        EXPECT_TRUE(Enabled(id)) << id;

    // Only the flag is set and no search is started, which keeps the searching state steady while
    // all entries are checked.
    frame->SetSearchRunning(true);
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "searching";
    EXPECT_FALSE(Enabled(ID_SET_ENCODING));
    frame->SetSearchRunning(false);

    tree.WriteFile("a.txt", "one needle\nhay\ntwo needles\n");
    tree.WriteFile("b.txt", "a needle\n");
    tree.WriteFile("c.txt", "needle\n");
    Search();
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "results shown";
    ASSERT_TRUE(SelectFirstRow());
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "a row selected";
    // Expanded so that the same check also runs with match lines shown between the files.
    Run(ID_EXPAND_ALL);
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "expanded rows";

    // The id serves as the event type as well, so this event reaches handlers of that type and not
    // menu handlers; Run would send a menu event instead.
    wxCommandEvent duplicates(ID_FIND_DUPLICATE, ID_FIND_DUPLICATE);
    frame->ProcessWindowEvent(duplicates);
    EXPECT_EQ(EnabledWithoutHandler(), std::vector<int>()) << "duplicates mode";
    EXPECT_FALSE(Enabled(ID_EXPAND_ALL));
}

TEST_F(FrameCommands, ExpandCollapseAndParentMovesWorkOnTheResultList)
{
    tree.WriteFile("a.txt", "one needle\nhay\ntwo needles\n");
    tree.WriteFile("b.txt", "a needle\n");
    tree.WriteFile("c.txt", "needle\n");
    Search();
    ovListCtrlVirtual* list = List();
    // The order is asserted because the moves below count on it: b.txt is item 0, c.txt 1, a.txt 2
    // and the summary 3.
    ASSERT_EQ(Names(), "b.txt|c.txt|a.txt|Summary|");

    EXPECT_TRUE(Run(ID_COLLAPSE_ALL));
    EXPECT_FALSE(list->CanCollapseAll());
    EXPECT_FALSE(Enabled(ID_COLLAPSE_ALL)) << "nothing expanded";
    EXPECT_TRUE(Enabled(ID_EXPAND_ALL));
    EXPECT_TRUE(Run(ID_EXPAND_ALL));
    EXPECT_TRUE(list->IsAllExpanded());
    // Four items, the summary among them, and four matching lines: two in a.txt and one each in
    // b.txt and c.txt. That makes at least 8 rows.
    EXPECT_GE(list->GetRowCount(), 4 + 4) << "each file with its lines";
    EXPECT_FALSE(Enabled(ID_EXPAND_ALL)) << "all expanded";
    EXPECT_TRUE(Enabled(ID_COLLAPSE_ALL));

    ASSERT_TRUE(SelectFirstRow());
    EXPECT_FALSE(Enabled(ID_MOVE_UP_PARENT)) << "the first file";
    EXPECT_TRUE(Enabled(ID_MOVE_DOWN_PARENT));
    // With everything expanded, the next row down would be a match line. The move goes to the next
    // item instead, so the position runs 0, 1, 2, 3 and ends on the summary.
    EXPECT_TRUE(Run(ID_MOVE_DOWN_PARENT));
    EXPECT_EQ(CurrentItem(), 1u);
    EXPECT_TRUE(Run(ID_MOVE_DOWN_PARENT));
    EXPECT_EQ(CurrentItem(), 2u);
    EXPECT_TRUE(Run(ID_MOVE_DOWN_PARENT));
    EXPECT_EQ(CurrentItem(), 3u);
    EXPECT_FALSE(Enabled(ID_MOVE_DOWN_PARENT)) << "the last item";
    EXPECT_TRUE(Enabled(ID_MOVE_UP_PARENT));
    EXPECT_TRUE(Run(ID_MOVE_UP_PARENT));
    EXPECT_EQ(CurrentItem(), 2u);

    // A name search lists no lines: nothing to expand.
    ovConfig::Get()->SetFWSearchCriteria(1);
    // The results are still in the list; the changed search mode alone turns both commands off, so
    // their state follows the config at the moment of asking.
    EXPECT_FALSE(Enabled(ID_EXPAND_ALL));
    EXPECT_FALSE(Enabled(ID_COLLAPSE_ALL));
    ovConfig::Get()->SetFWSearchCriteria(0);
    frame->GetOutputSetup()->GetFindFilesOutput()->SetSelection(ovFWOutput::kMessagesPage);
    EXPECT_FALSE(Enabled(ID_MOVE_DOWN_PARENT)) << "no result page";
}

TEST_F(FrameCommands, ThePreviewPaneFollowsItsCommandAndKeepsItsSetting)
{
    ovFWOutput* output = frame->GetOutputSetup()->GetFindFilesOutput();
    EXPECT_TRUE(output->IsPreviewShown());
    EXPECT_TRUE(Checked(ID_SHOW_FD_OUTPUT_SP));
    // The pane, the config value and the check mark must change together, so each is checked after
    // the command.
    EXPECT_TRUE(Run(ID_SHOW_FD_OUTPUT_SP, 0));
    EXPECT_FALSE(output->IsPreviewShown());
    EXPECT_FALSE(ovConfig::Get()->GetFWOutputShowPreviewPane());
    EXPECT_FALSE(Checked(ID_SHOW_FD_OUTPUT_SP));

    // Restarted without SetUp, which would switch the pane on again. The output pointer has to be
    // fetched anew, as the old one belonged to the deleted frame.
    CloseFrame();
    MakeFrame();
    output = frame->GetOutputSetup()->GetFindFilesOutput();
    EXPECT_FALSE(output->IsPreviewShown()) << "the next start keeps it hidden";
    EXPECT_TRUE(Run(ID_SHOW_FD_OUTPUT_SP, 1));
    EXPECT_TRUE(output->IsPreviewShown());
    EXPECT_TRUE(ovConfig::Get()->GetFWOutputShowPreviewPane());

    // In duplicates mode the command shows the duplicates list's pane.
    wxCommandEvent duplicates(ID_FIND_DUPLICATE, ID_FIND_DUPLICATE);
    frame->ProcessWindowEvent(duplicates);
    // SetUp does not set this value, so the test flips whatever it finds: if the pane was on, the
    // command is sent with 0 and the setting must become false.
    const bool before = ovConfig::Get()->GetFDOutputShowPreviewPane();
    EXPECT_TRUE(Run(ID_SHOW_FD_OUTPUT_SP, before ? 0 : 1));
    EXPECT_EQ(ovConfig::Get()->GetFDOutputShowPreviewPane(), !before);
    EXPECT_TRUE(output->IsPreviewShown()) << "the find-files pane stays as it was";
}

TEST_F(FrameCommands, TheChosenEncodingReachesTheNextSearch)
{
    // "hay needle hay" in EBCDIC, which no guess takes a file for.
    tree.WriteFile("ebcdic.txt", "\x88\x81\xa8\x40\x95\x85\x85\x84\x93\x85\x40\x88\x81\xa8\x25");
    Search();
    EXPECT_EQ(Names(), "Summary|") << "read in the guessed encoding";

    // The old results are cleared first, so that the names checked after the second search come
    // from that search alone.
    Run(ID_CLEAR_OUTPUT_WINDOW);
    // Runs in place of the modal loop, so the dialog is worked directly through its controls and
    // no user input is awaited.
    dialogs->answer = [](wxDialog& dialog) {
        auto* use = dynamic_cast<wxCheckBox*>(dialog.FindWindow(10966));
        auto* list = dynamic_cast<wxComboBox*>(dialog.FindWindow(10967));
        use->SetValue(true);
        // The encoding is found by the start of its label rather than by position, so a change in
        // the order of the list does not matter.
        for (unsigned line = 0; line < list->GetCount(); ++line)
            if (list->GetString(line).StartsWith("(CP37)"))
                list->SetSelection(static_cast<int>(line));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        // Returning wxID_OK alone would not run the dialog's own OK handling, so the button event
        // is sent first, while the chosen values are still in the controls.
        dialog.GetEventHandler()->ProcessEvent(ok);
        return wxID_OK;
    };
    EXPECT_TRUE(Enabled(ID_SET_ENCODING));
    EXPECT_TRUE(Run(ID_SET_ENCODING));
    // Proves that the command opened exactly one dialog, so the settings checked next come from
    // that one answer.
    EXPECT_EQ(dialogs->modalRuns, 1);
    EXPECT_TRUE(ovConfig::Get()->GetFWUseEncoding());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "Encoding: CP37") << "the summary shows it";
    // The file and the search text are the same as before; only the encoding differs, so the new
    // match is due to it.
    Search();
    EXPECT_EQ(Names(), "ebcdic.txt|Summary|") << "found with the chosen encoding";
}

TEST(ScreenshotFrameCommands, EncodingDialog)
{
    // This test uses no fixture, so it sets up the config paths itself before the dialog is built.
    SetupConfigPaths(wxString(), wxString());
    auto* dialog = new EncodingDialog(nullptr);
    dialog->Show();
    olvex::test::SaveScreenshot(dialog, "EncodingDialog");
    // Destroy may put off deleting a top-level window until the event loop is idle, so the loop is
    // run for 50 ms afterwards to let that happen before the test ends.
    dialog->Destroy();
    PumpWindowsUntil([] { return false; }, 50);
}

}  // namespace

// The find-files output under Xvfb: the notebook's pages, columns and
// message routing, the message list's menu and copy, and the result list's
// sorting, positioning, keys and menus over real result stores.

#include <memory>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/file.h>
#include <wx/frame.h>

#include "FindWhat/OutputWindowMessage.h"
#include "search/SearchEvent.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/views/OutputWindow.h"
#include "views/MenuFromModel.h"
#include "views/PreviewSetup.h"
#include "views/ovFWOutput.h"
#include "views/ovListCtrlVirtual.h"
#include "views/ovMessageCtrlVirtual.h"
#include "views/qortreelistheaderwindow.h"
#include "views/qortreelistmainwindow.h"

namespace olvex::test {

// The value at index i is the column shown at position i.
wxArrayInt Order(std::initializer_list<int> order)
{
    return wxArrayInt(order.begin(), order.end());
}

// The menu a popup would show, recorded instead of shown.
class MenuRecorder {
public:
    // The hook is global and captures this object, so the destructor has to remove it. One
    // recorder at a time can be active.
    MenuRecorder()
    {
        SetPopupMenuHook([this](wxWindow*, wxMenu& menu) {
            ++popups;
            // Cleared for each popup, so an entry missing from the map is missing from the latest
            // menu.
            items.clear();
            Collect(menu);
        });
    }
    ~MenuRecorder() { SetPopupMenuHook(nullptr); }

    struct Item {
        wxString label;
        bool enabled;
    };
    // Keyed by command id, so a test can look up an entry wherever it stands in the menu.
    std::map<int, Item> items;
    int popups = 0;

private:
    // Goes down into submenus and gathers their entries in the same map. The submenu titles and
    // the separators are not recorded, so the map's size is the number of commands.
    void Collect(wxMenu& menu)
    {
        for (wxMenuItem* item : menu.GetMenuItems()) {
            if (item->IsSubMenu())
                Collect(*item->GetSubMenu());
            else if (!item->IsSeparator())
                items[item->GetId()] = {item->GetItemLabelText(), item->IsEnabled()};
        }
    }
};

namespace {

TEST(OutputNotebook, FirstStartPagesColumnsPreviewAndMessages)
{
    TestSettings settings;
    {
        // The inner block ends the window's life before the settings are read, because widths and
        // order are stored when the notebook is destroyed.
        OutputWindow window;
        ovOutputNotebook* notebook = window.notebook;
        ASSERT_EQ(notebook->GetPageCount(), 3u);
        EXPECT_EQ(notebook->GetPageText(0), "Results 1");
        EXPECT_EQ(notebook->GetPageText(1), "Results 2");
        EXPECT_EQ(notebook->GetPageText(2), "Messages");
        EXPECT_EQ(window.output->GetSelection(), 0);
        EXPECT_TRUE(window.output->IsPreviewShown());
        EXPECT_EQ(window.output->GetSplitter()->GetId(), 10046);
        EXPECT_EQ(notebook->GetId(), 10032);
        EXPECT_EQ(window.output->GetPreview()->GetId(), 10057);
        for (int page = 0; page < 2; ++page) {
            ovListCtrlVirtual* list = window.output->GetResultList(page);
            EXPECT_EQ(list->GetId(), 20005 + page);
            // Default widths by position; no order has been saved yet, so position and column
            // number agree.
            const int widths[] = {20, 240, 100, 420, 120, 200, 200, 200, 120};
            for (int position = 0; position < 9; ++position) {
                EXPECT_EQ(list->GetPhysicalColumn(position), position);
                EXPECT_EQ(list->GetColumnWidth(position), widths[position]);
            }
        }
        EXPECT_EQ(notebook->GetMessageList()->GetId(), 20007);
        EXPECT_EQ(notebook->GetMessageList()->GetBackingPath(),
                  ovConfig::GetSessionTempDir(true) + "TempMessageWinTxt.txt");

        // Messages is not a result list: the current list stays.
        window.output->SetSelection(1);
        EXPECT_TRUE(notebook->IsSecondListCurrent());
        window.output->SetSelection(2);
        EXPECT_TRUE(notebook->IsSecondListCurrent());
        window.output->SetSelection(0);
        EXPECT_FALSE(notebook->IsSecondListCurrent());

        // Only message lines reach the message list.
        OUTWINSTRUCT line;
        // The record still has its default flags, without OUTPUT_MESSAGE_LINE, so this text is
        // dropped, as is the next one, which has no record at all.
        notebook->AddMessage("not a message", &line);
        notebook->AddMessage("no record", nullptr);
        line.flags = OUTPUT_MESSAGE_LINE;
        notebook->AddMessage("one\r\ntwo", &line);
        // Two items from one call: the text was split at its line break, and the two earlier calls
        // added nothing.
        EXPECT_EQ(window.output->GetPageItemCount(2), 2u);
        window.output->SetSelection(2);
        wxString text;
        notebook->GetText(text);
        EXPECT_EQ(text, "one\r\ntwo\r\n");

        // "FWSendResults" names a result page only.
        settings->SetFWSendResults(2);
        // 2 is the index of the Messages page, which cannot take results, so the target falls back
        // to the first list.
        EXPECT_EQ(notebook->GetTargetList(), window.output->GetResultList(0));
        settings->SetFWSendResults(1);
        EXPECT_EQ(notebook->GetTargetList(), window.output->GetResultList(1));

        // The same path previews once; after the pane is split out, again.
        wxString previewed = ovConfig::GetSessionTempDir(true) + "TempMessageWinTxt.txt";
        window.output->SetPreviewFile(previewed);
        PreviewSetup* preview = window.output->GetPreview();
        EXPECT_EQ(preview->GetMode(), PreviewHandler);
        // Goes past the output straight to the pane, so the pane changes while the output still
        // remembers the earlier path. That makes the skipped call below visible: the mode stays
        // PreviewNone.
        preview->ShowFile("/no/such/file");
        EXPECT_EQ(preview->GetMode(), PreviewNone);
        window.output->SetPreviewFile(previewed);
        EXPECT_EQ(preview->GetMode(), PreviewNone) << "an equal path is not shown again";
        window.output->ShowPreview(false);
        EXPECT_FALSE(window.output->IsPreviewShown());
        // Hiding the pane forgets the path, and for that reason the same file is shown again once
        // the pane is back.
        EXPECT_EQ(window.output->GetPreviewedFile(), "");
        window.output->ShowPreview(true);
        window.output->SetPreviewFile(previewed);
        EXPECT_EQ(preview->GetMode(), PreviewHandler);

        // Widths and order go back to the settings when the notebook goes.
        window.list->SetColumnWidth(7, 321);
        window.list->SetColumnShown(2, false);
        window.list->SetColumnShown(3, false);
        window.list->SetColumnOrder(Order({1, 0, 2, 3, 4, 5, 6, 7, 8}));
    }
    EXPECT_EQ(settings->GetFWOutput1ADateColWidth(), 321);
    EXPECT_EQ(settings->GetFWOutput1OccurColWidth(), 100) << "a hidden Occurrences column keeps its default";
    // Unlike Occurrences, a hidden Path column is stored with width 0.
    EXPECT_EQ(settings->GetFWOutput1PathColWidth(), 0);
    EXPECT_EQ(settings->GetFWOutput1ColumnOrder()[0], "1");
    // The second list was not touched, so its widths must not pick up the first one's changes.
    EXPECT_EQ(settings->GetFWOutput2ADateColWidth(), 200);
    // A new window starts from the stored values: column 1 comes first, and column 7 keeps its
    // width of 321.
    OutputWindow again;
    EXPECT_EQ(again.list->GetPhysicalColumn(0), 1);
    EXPECT_EQ(again.list->GetColumnWidth(7), 321);
}

TEST(OutputNotebook, MessageListMenuAndCopy)
{
    TestSettings settings;
    OutputWindow window;
    ovMessageCtrlVirtual* messages = window.notebook->GetMessageList();
    window.output->AddMessage("first\tline\r\nsecond");
    EXPECT_EQ(messages->GetItemCount(), 2u);
    EXPECT_EQ(messages->GetItemText(1), "second");

    MenuRecorder menu;
    // The event is sent to the list directly and handled before ProcessEvent returns, so the
    // recorder is filled by the next line.
    wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, messages->GetId());
    click.SetEventObject(messages);
    messages->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(menu.popups, 1);
    ASSERT_EQ(menu.items.size(), 2u);
    // The numbers are the command ids; 10113 is sent again below to run the copy without a real
    // click.
    EXPECT_EQ(menu.items[31578].label, "Clear output");
    EXPECT_EQ(menu.items[10113].label, "Copy to clipboard");

    ClipboardLock clipboardLock;
    wxCommandEvent copy(wxEVT_MENU, 10113);
    messages->GetEventHandler()->ProcessEvent(copy);
    // The copy gives the stored form: the tab is already four spaces, and the last line ends in CR
    // LF too.
    EXPECT_EQ(ClipboardText(), "first    line\r\nsecond\r\n");

    window.output->ClearMessages();
    EXPECT_EQ(messages->GetItemCount(), 0u);
    messages->GetEventHandler()->ProcessEvent(copy);
    // The copy still writes to the clipboard, so the earlier text is replaced and not left there.
    EXPECT_EQ(ClipboardText(), "") << "an empty list copies the empty text";
}

// Every line reads whole: the column, never narrower than it starts, widens
// to a line wider than it, so that its scroll bar reaches the line's end,
// and starts again at its width once the list is cleared.
TEST(OutputNotebook, TheMessageColumnWidensToItsWidestLine)
{
    TestSettings settings;
    OutputWindow window;
    ovMessageCtrlVirtual* messages = window.notebook->GetMessageList();
    ASSERT_EQ(messages->GetColumnWidth(0), ovMessageCtrlVirtual::kColumnWidth);
    window.output->AddMessage("short");
    EXPECT_EQ(messages->GetColumnWidth(0), ovMessageCtrlVirtual::kColumnWidth);

    // The wide line comes second in its message, so measuring just the first line of a text would
    // miss it.
    const wxString wide = "A line of " + wxString('W', 300) + " ends here";
    // Fewer characters than the line before but broader ones, so the width has to be measured and
    // cannot be worked out from the length.
    const wxString wider = wxString(wxUniChar(0x6F22), 200) + " ends here too";
    window.output->AddMessage("short\n" + wide);
    const int widened = messages->GetColumnWidth(0);
    // Strictly greater, because the cell needs some room besides the text itself.
    EXPECT_GT(widened, messages->GetTextExtent(wide).x);
    window.output->AddMessage(wider + "\r\nshort");
    EXPECT_GT(messages->GetColumnWidth(0), messages->GetTextExtent(wider).x);
    EXPECT_GE(messages->GetColumnWidth(0), widened);
    window.output->AddMessage("short again");
    EXPECT_GT(messages->GetColumnWidth(0), messages->GetTextExtent(wider).x) << "never narrower";
    // Its scroll bar pushed fully right, the widest line shows its end.
    window.output->SetSelection(ovFWOutput::kMessagesPage);
    const int column = messages->GetColumnWidth(0);
    // The right edge of the visible part in pixels. The view start is counted in scroll units, so
    // it is multiplied by the unit before the client width is added.
    const auto scrolledTo = [messages] {
        int unit = 0;
        messages->GetScrollPixelsPerUnit(&unit, nullptr);
        return messages->GetViewStart().x * unit + messages->GetClientSize().x;
    };
    EXPECT_TRUE(PumpWindowsUntil(
        [&] {
            // Asks for more units than there are, which stops at the far end; -1 leaves the
            // vertical position alone. It is repeated on each pass because the scroll range may
            // not have caught up with the new width.
            messages->Scroll(column, -1);
            return scrolledTo() >= column;
        },
        5000))
        << scrolledTo() << " of " << column;
    SaveScreenshot(window.frame, "OutputNotebook-WidestMessageLineScrolledToItsEnd");

    window.output->ClearMessages();
    EXPECT_EQ(messages->GetColumnWidth(0), ovMessageCtrlVirtual::kColumnWidth);
}

// The result list over a real store.
class ResultListWindow : public StoreFixture {
protected:
    ResultListWindow()
    {
        // Must precede the filling, since matches are added to the items further down.
        store.EnableContentMode();
        std::vector<SearchResultItem> items;
        for (const char* name : {"b.txt", "c.txt", "a.txt"})
            items.push_back(MakeItem(name));
        SearchResultItem summary = MakeItem("Summary");
        summary.Summary = 1;
        items.push_back(summary);
        Fill(items);
        std::uint64_t n = 0;
        // The first argument is the item's position in the store: 0 is b.txt, and 3 is the
        // summary.
        for (int line = 1; line <= 2; ++line)
            EXPECT_TRUE(store.AddMatch(0, wxString::Format("%d: hit", line), {}, n));
        EXPECT_TRUE(store.AddMatch(3, "Found 'hit' 2 time(s)", {}, n));
        window = std::make_unique<OutputWindow>(&store);
        list = window->list;
        // Without the timer the rows change just when a test asks for it. The map is then built
        // once by hand, as no tick will do it.
        list->StopRefreshTimer();
        EXPECT_TRUE(list->RebuildRowMap());
    }
    // The list reads from the fixture's store and the notebook writes to the settings when it
    // goes, so the window must be gone before either of them.
    ~ResultListWindow() override { window.reset(); }

    wxString Previewed() { return window->output->GetPreviewedFile(); }

    TestSettings settings;
    std::unique_ptr<OutputWindow> window;
    ovListCtrlVirtual* list = nullptr;
};

TEST_F(ResultListWindow, ProgressAndFinishFollowScrollOutput)
{
    list->ExpandAll();
    EXPECT_TRUE(list->IsAllExpanded());
    // Without scrolling, progress stays on the first row and previews its file.
    settings->SetFWScrollOutput(false);
    list->ShowProgressResults();
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 0);
    EXPECT_EQ(Previewed(), "/data/b.txt");

    settings->SetFWScrollOutput(true);
    list->ShowProgressResults();
    // The last row is 6, a line of the summary, and the current row becomes the file row above it.
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 5) << "the file of the last row";
    EXPECT_EQ(Previewed(), "Z") << "nothing previewed while following the end";

    list->ShowFinishedResults();
    // Finishing keeps the rows expanded: four items, two lines of b.txt and one of the summary.
    EXPECT_EQ(list->GetRowCount(), 4 + 2 + 1);
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 5) << "the summary's file row";
    list->CollapseAll();
    EXPECT_FALSE(list->CanCollapseAll());
    EXPECT_EQ(list->GetRowCount(), 4);
}

TEST_F(ResultListWindow, ColumnClicksSortOnceBothWaysAndARefusalEndsTheBusyState)
{
    // The fixture has filled the store but not marked results as present, so this click must do
    // nothing.
    window->ClickHeader(100);
    EXPECT_FALSE(list->IsBusy()) << "no click sorts before the search has finished";
    list->SetResultsPresent(true);

    // Reads the store and not the list, which shows that the sort rearranges the data itself.
    const auto names = [&] {
        std::vector<wxString> found;
        for (std::uint64_t p = 0; p < store.GetCount(); ++p) {
            SearchResultItem item;
            if (store.GetItem(p, item) && !item.Summary)
                found.push_back(item.GetName());
        }
        return found;
    };
    window->ClickHeader(100);
    // The codes here are twice the column number, plus one for descending: column 1 gives 2 and
    // then 3, and column 4 gives 8 below.
    EXPECT_EQ(list->GetSortCode(), 2);
    // Busy starts with the click itself, before the sort has ended, and that is what blocks the
    // second click.
    EXPECT_TRUE(list->IsBusy());
    window->ClickHeader(100);  // ignored while the sort runs
    ASSERT_TRUE(PumpWindowsUntil([&] { return !list->IsBusy(); }, 20000));
    EXPECT_EQ(owner.Count(qor::SEARCH_EVENT_SORT_STARTED), 1) << "one sort for one click";
    EXPECT_EQ(names(), (std::vector<wxString>{"a.txt", "b.txt", "c.txt"}));
    // A second click on the same column, now that the list is free, turns the direction round.
    window->ClickHeader(100);
    EXPECT_EQ(list->GetSortCode(), 3);
    ASSERT_TRUE(PumpWindowsUntil([&] { return !list->IsBusy(); }, 20000));
    EXPECT_EQ(names(), (std::vector<wxString>{"c.txt", "b.txt", "a.txt"}));

    // Moved columns keep their own directions: Size, shown first now.
    list->SetColumnOrder(Order({4, 0, 1, 2, 3, 5, 6, 7, 8}));
    // Position 10 now lies in Size. The last name sort was descending, yet Size starts ascending,
    // so the direction belongs to the column and not to the place on screen.
    window->ClickHeader(10);
    EXPECT_EQ(list->GetSortCode(), 8);
    ASSERT_TRUE(PumpWindowsUntil([&] { return !list->IsBusy(); }, 20000));

    store.Shutdown();
    // The shutdown ends on its own time, and the refusal is certain once it is complete.
    ASSERT_TRUE(PumpUntil([&] { return store.IsShutdownComplete(); }));
    // The message count before the click, because the refusal has to add exactly one line.
    const std::uint32_t before = window->notebook->GetMessageList()->GetLineCount();
    window->ClickHeader(10);
    EXPECT_FALSE(list->IsBusy()) << "a refused sort leaves the list usable";
    // The user is told of the refusal by a line on the Messages page.
    EXPECT_EQ(window->notebook->GetMessageList()->GetLineCount(), before + 1);
}

TEST_F(ResultListWindow, KeysActivationAndContextMenu)
{
    std::vector<std::pair<wxString, std::uint64_t>> opened;
    // The handler is shared by the result lists and captures a local by reference, so it has to be
    // removed before this test returns.
    ovListCtrlVirtual::SetOpenHandler(
        [&](const wxString& path, std::uint64_t line, bool) { opened.emplace_back(path, line); });
    list->ExpandAll();
    list->SelectSingleRow(0);
    // The arguments are the event, the row it is for and the key. Both ends of the list are tried,
    // as there is no row to move to.
    window->TreeEvent(wxEVT_TREE_KEY_DOWN, 0, WXK_UP);
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 0) << "up on row 0 does nothing";
    window->TreeEvent(wxEVT_TREE_KEY_DOWN, 0, WXK_DOWN);
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 1);
    EXPECT_TRUE(list->IsRowSelected(1));
    EXPECT_FALSE(list->IsRowSelected(0)) << "only the line stays selected";
    list->SelectSingleRow(6);
    window->TreeEvent(wxEVT_TREE_KEY_DOWN, 6, WXK_DOWN);
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 6) << "down on the last row does nothing";

    window->TreeEvent(wxEVT_TREE_ITEM_ACTIVATED, 2);  // line 2 of b.txt
    window->TreeEvent(wxEVT_TREE_ITEM_ACTIVATED, 5);  // the summary
    window->TreeEvent(wxEVT_TREE_ITEM_ACTIVATED, 6);  // a summary line
    // Of the three activations one opens a file. The summary and its line have no file behind
    // them.
    ASSERT_EQ(opened.size(), 1u);
    // Row 2 is a line row, so the path comes from its file and the line number from the match.
    EXPECT_EQ(opened[0], std::make_pair(wxString("/data/b.txt"), std::uint64_t{2}));
    ovListCtrlVirtual::SetOpenHandler(nullptr);

    MenuRecorder menu;
    // The selection is set before the right click, since the menu's enabled entries go by it.
    list->SelectSingleRow(5);
    window->TreeEvent(wxEVT_TREE_ITEM_RIGHT_CLICK, 5);
    ASSERT_EQ(menu.popups, 1);
    EXPECT_FALSE(menu.items[10030].enabled) << "summary row";
    EXPECT_TRUE(menu.items[10022].enabled);
    EXPECT_FALSE(menu.items[10028].enabled) << "no editor detected";
    list->SelectSingleRow(1);
    window->TreeEvent(wxEVT_TREE_ITEM_RIGHT_CLICK, 1);
    // count looks without adding an entry, as the subscript would.
    EXPECT_EQ(menu.items.count(10030), 0u) << "a line row has the line menu";
    EXPECT_TRUE(menu.items[10031].enabled);

    // Read beforehand, so the check holds whichever value the setting starts with.
    const bool scroll = settings->GetFWScrollOutput();
    wxCommandEvent toggle(wxEVT_MENU, 10021);
    list->GetEventHandler()->ProcessEvent(toggle);
    EXPECT_EQ(settings->GetFWScrollOutput(), !scroll);
    // This command hides the pane and records the choice in the settings, so the two must agree
    // afterwards.
    wxCommandEvent preview(wxEVT_MENU, 10020);
    list->GetEventHandler()->ProcessEvent(preview);
    EXPECT_FALSE(window->output->IsPreviewShown());
    EXPECT_FALSE(settings->GetFWOutputShowPreviewPane());

    // Clearing the list empties the store behind it too.
    list->Clear();
    EXPECT_EQ(store.GetCount(), 0u);
    EXPECT_FALSE(list->HasResults());
}

// Moves from file to file, skipping the lines between. The file left is collapsed before the
// target is counted, so the rows below it shift up.
TEST_F(ResultListWindow, ParentMovesExpandOnlyTheFileMovedTo)
{
    list->SelectSingleRow(0);
    list->MoveDownParent();
    // c.txt has no lines, so expanding it adds no rows.
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 1);
    EXPECT_EQ(Previewed(), "/data/c.txt");
    list->MoveUpParent();
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 0);
    EXPECT_EQ(Previewed(), "/data/b.txt");
    EXPECT_TRUE(list->IsRowExpanded(0));
    // b.txt is open again, which adds its two lines to the four items.
    EXPECT_EQ(list->GetRowCount(), 4 + 2);
    list->MoveDownParent();
    // With its lines still shown c.txt would be row 3; the collapse brings it to row 1.
    EXPECT_EQ(list->GetMainWindow()->GetCurrentRow(), 1) << "b.txt's lines are gone with its collapse";
    EXPECT_EQ(list->GetRowCount(), 4);
}

TEST_F(ResultListWindow, SelectedFilesMovedRowsAndSavesThroughTheStore)
{
    // The list is still collapsed, so row 3 is the summary. It can be selected but does not count
    // as a file.
    list->SelectSingleRow(3);  // the summary
    EXPECT_FALSE(list->HasSelectedFiles());
    list->SelectSingleRow(0);
    EXPECT_TRUE(list->HasSelectedFiles());
    // Marking also drops the preview, which would otherwise stay on a file that has been handed
    // on.
    EXPECT_TRUE(list->MarkRowMoved(0));
    EXPECT_FALSE(list->HasSelectedFiles()) << "a file handed on is no longer one to act on";
    EXPECT_EQ(Previewed(), "Z");

    // Saved (on the store's thread) and copied results read alike.
    settings->SetFindWhat("hit");
    // The heading of the text is made from the settings, so the search text and criteria must
    // match what the fixture stored.
    settings->SetFWSearchCriteria(0);
    const wxString path = dir.WxPath() + "/saved.txt";
    list->SaveResults(path);
    // SaveResults returns before the file is written, so it may be opened just after this event.
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE));
    wxFile file(path);
    wxString saved;
    ASSERT_TRUE(file.ReadAll(&saved));
    wxString copied;
    ASSERT_TRUE(list->GetAllText(copied));
    EXPECT_EQ(saved, copied);
    // Built from the match "1: hit": the number goes into brackets after the path. b.txt heads the
    // text although its row was marked as moved.
    EXPECT_TRUE(saved.StartsWith("Find hit in '/data/b.txt':\r\n    /data/b.txt(1): hit\r\n")) << saved;
}

}  // namespace
}  // namespace olvex::test

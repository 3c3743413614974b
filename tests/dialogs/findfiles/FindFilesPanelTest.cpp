// The find-files panel under Xvfb over the real search engines: its option
// controls, menus and path list, and its searches from Start to the end.

#include <chrono>
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "config/ovConfig.h"
#include "dialogs/findfiles/FindFilesMenus.h"
#include "dialogs/findfiles/FindFilesPanelStates.h"
#include "dialogs/findfiles/FindFilesSummaries.h"
#include "search/SearchEvent.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/dialogs/findfiles/FindFilesPanelRig.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/search/FullDiskMessage.h"

namespace olvex::test {

namespace {

wxArrayString OnePath(const wxString& path)
{
    wxArrayString paths;
    paths.Add(path);
    return paths;
}

// Null when no child has this id or it is another kind of control. The callers dereference the
// result at once, so id and type have to match.
template <typename Control>
Control* Find(wxWindow* panel, int id)
{
    return dynamic_cast<Control*>(panel->FindWindow(id));
}

// SetValue sends no event in wxWidgets, so the box is changed first and the event a user's click
// would cause is sent by hand, with the new state in its int.
void Tick(wxWindow* panel, int id, bool on)
{
    auto* check = Find<wxCheckBox>(panel, id);
    check->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(check);
    event.SetInt(on ? 1 : 0);
    panel->ProcessWindowEvent(event);
}

void Choose(wxWindow* panel, int id)
{
    auto* radio = Find<wxRadioButton>(panel, id);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    panel->ProcessWindowEvent(event);
}

// Owns the settings, a folder to search and at most one rig at a time. A test changes settings
// before Open() where the panel should start with them, since the rig loads them once, while it is
// built.
class FindFilesPanel : public ::testing::Test {
protected:
    FindFilesPanel()
    {
        settings->SetFWFileType("*.*");
        settings->SetSearchSubdirectories(true);
        settings->SetSearchFileNames(1);
        settings->SetSearchFolderNames(0);
    }
    ~FindFilesPanel() override
    {
        // The rig goes before the settings and folder it uses, because this body runs ahead of the
        // members' destruction. The pointer is null if the test opened no rig or has deleted it.
        if (rig != nullptr)
            delete rig;
        // The condition stays false, so the full 20 ms is spent delivering events still queued.
        PumpWindowsUntil([] { return false; }, 20);
    }
    FindFilesPanelRig& Open(const wxString& storeFolder = wxString())
    {
        // The fixture deletes the last rig opened, so open one per test.
        rig = new FindFilesPanelRig(storeFolder);
        return *rig;
    }
    // Runs a search from Start to its end.
    void RunSearch(const wxString& text)
    {
        rig->panel->GetFindWhatCtrl()->ChangeValue(text);
        rig->Press(rig->panel->GetStartButton());
        // A failed ASSERT leaves just this helper; the calling test goes on with whatever the rig
        // holds after the 20 seconds.
        ASSERT_TRUE(PumpWindowsUntil([&] { return rig->panel->IsSearchDone() && rig->panel->IsIdle(); }, 20000));
    }

    TestSettings settings;
    TempDir tree;
    FindFilesPanelRig* rig = nullptr;
};

TEST_F(FindFilesPanel, NameSearchesEndWithTheirSummaryRows)
{
    tree.WriteFile("one.txt", "x");
    tree.WriteFile("two.txt", "x");
    tree.WriteFile("sub/three.txt", "x");
    tree.WriteFile("other.dat", "x");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    FindFilesPanelRig& window = Open();
    // In these tests 10971 selects the search by name and 10970 the search by content, as the
    // stored criteria of 1 and 0 show.
    Choose(window.panel, 10971);

    RunSearch("*.txt");
    std::vector<wxString> rows = window.RowNames();
    // Three .txt matches, the one in sub included, plus two summary rows; other.dat doesn't match.
    // The order of the matches is left open.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3], ItemsFoundText(3, 0));
    EXPECT_EQ(rows[3], "Items Found: 3 (3 files)");
    EXPECT_TRUE(rows[4].StartsWith("Total Search Time: "));
    EXPECT_EQ(window.searchesEnded, 1);
    EXPECT_FALSE(window.searchActive);
    EXPECT_EQ(window.status[0], "Ready");
    EXPECT_FALSE(window.panel->GetCancelButton()->IsEnabled());
    EXPECT_TRUE(window.panel->GetPathList()->IsEnabled());
    // The start's message survives the clearing of the outputs, which comes
    // before it, and was there when the search was handed over.
    EXPECT_EQ(window.MessageLines(), std::vector<wxString>{"Standard File Name search started."});
    EXPECT_EQ(window.messagesAtHandOver, window.MessageLines());
    EXPECT_EQ(window.panel->GetFindWhatHistory()[0], "*.txt");

    RunSearch("nothing-is-called-so");
    rows = window.RowNames();
    ASSERT_EQ(rows.size(), 2u) << "the store was emptied for the new search";
    EXPECT_EQ(rows[0], "Items Found: 0");
}

// A name search whose store's disk fills: the list keeps the items stored
// before, then its summary rows, which count them, and the panel tells how
// many items were found and kept, naming the temporary folder, with the
// Messages page in front.
TEST_F(FindFilesPanel, ANameSearchWhoseStoreDiskFillsTellsWhatItKept)
{
    // The disk below has 262,144 bytes, about 87 for each of 3000 files. The store has to need
    // more than that per item, or the disk doesn't fill; keep this in mind when changing either
    // number.
    constexpr int kFiles = 3000;
    for (int file = 0; file < kFiles; ++file)
        tree.WriteFile(wxString::Format("a-file-with-a-name-long-enough-%04d.txt", file).utf8_string(), "x");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    TempDir disk;
    const SmallDisk small(disk.Path(), 256 * 1024);
    // Without a mounted small disk the failure can't be produced, so the test is skipped before a
    // rig exists.
    if (!small.IsMounted())
        GTEST_SKIP() << small.Reason();
    FindFilesPanelRig& window = Open(disk.WxPath());
    Choose(window.panel, 10971);

    RunSearch("*.txt");
    const std::vector<wxString> rows = window.RowNames();
    ASSERT_GT(rows.size(), 2u);
    const size_t kept = rows.size() - 2;
    EXPECT_LT(kept, size_t(kFiles));
    for (size_t row = 0; row < kept; ++row)
        EXPECT_TRUE(rows[row].StartsWith("a-file-with-a-name-long-enough-")) << rows[row];
    EXPECT_EQ(rows[kept], ItemsFoundText(kept, 0));
    EXPECT_TRUE(rows[kept + 1].StartsWith("Total Search Time: ")) << rows[kept + 1];
    std::vector<wxString> expected = {"Standard File Name search started."};
    // The message list has one row per line, so the text is split at line breaks. The null
    // character turns off wxSplit's escaping, which keeps a backslash in the text as it is.
    for (const wxString& line :
         wxSplit(olvex::test::FullDiskMessage(wxString::Format("The list holds %zu of %d items found.", kept, kFiles)),
                 '\n', '\0'))
        expected.push_back(line);
    EXPECT_EQ(window.MessageLines(), expected);
    EXPECT_EQ(window.output->GetSelection(), ovFWOutput::kMessagesPage);
    // The disk and its mount are locals and would go before the fixture's destructor runs, so the
    // rig, whose stores keep their files there, is deleted first. Nulling the pointer keeps the
    // fixture from deleting it again.
    delete rig;
    rig = nullptr;
}

TEST_F(FindFilesPanel, ContentSearchesShowTheMatchingFiles)
{
    tree.WriteFile("a.txt", "hay\nneedle here\n");
    tree.WriteFile("b.txt", "only hay\n");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    FindFilesPanelRig& window = Open();
    Choose(window.panel, 10970);
    EXPECT_FALSE(Find<wxCheckBox>(window.panel, 10012)->IsEnabled());

    RunSearch("needle");
    // One request of this kind, so the search went to the broker and not the way of a name search.
    EXPECT_EQ(window.requests, std::vector<int>{SRK_FIND_IN_FILES});
    const std::vector<wxString> rows = window.RowNames();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "a.txt");
    EXPECT_EQ(window.MessageLines().at(0), "File Content search started.");
    EXPECT_EQ(settings->GetFWSearchCriteria(), 0);
}

TEST_F(FindFilesPanel, RefusedStartsLeaveThePanelIdle)
{
    FindFilesPanelRig& window = Open();
    // Calls the panel directly; with no path listed, the start is refused before anything is
    // handed over.
    window.panel->OnStart();
    EXPECT_EQ(window.messages, std::vector<wxString>{"Please specify folder path to search."});
    EXPECT_TRUE(window.requests.empty());

    ASSERT_TRUE(window.panel->AddPathFromUser(tree.WxPath()));
    Choose(window.panel, 10971);
    // Changed without events, so the refusal rests on the state of the boxes at the start and not
    // on an earlier notice.
    Find<wxCheckBox>(window.panel, 10012)->SetValue(false);
    Find<wxCheckBox>(window.panel, 10013)->SetValue(false);
    window.messages.clear();
    window.panel->OnStart();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(window.messages[0].StartsWith("To search for items by name"));
    EXPECT_TRUE(window.panel->GetPathList()->IsEnabled()) << "a refused name search gives the list back";

    // An invalid Perl expression stops the start: nothing runs, all is idle.
    Find<wxCheckBox>(window.panel, 10012)->SetValue(true);
    Tick(window.panel, 10972, true);
    // The refusal has to be the same for both kinds. The unclosed group makes "a(b" invalid, and
    // the panel must then look as it did before Start, with nothing running.
    for (const int kind : {10971, 10970}) {
        Choose(window.panel, kind);
        window.messages.clear();
        window.panel->GetFindWhatCtrl()->ChangeValue("a(b");
        window.panel->OnStart();
        EXPECT_EQ(window.messages, std::vector<wxString>{"You have entered an invalid regular expression!"});
        EXPECT_TRUE(window.requests.empty());
        EXPECT_FALSE(window.manager->IsSearching());
        EXPECT_TRUE(window.panel->IsIdle());
        EXPECT_FALSE(window.panel->GetCancelButton()->IsEnabled());
        EXPECT_TRUE(window.panel->GetPathList()->IsEnabled());
        EXPECT_TRUE(Find<wxRadioButton>(window.panel, 10951)->IsEnabled());
        EXPECT_FALSE(window.searchActive);
    }
}

TEST_F(FindFilesPanel, RemotePathsAddTheirFlagAndFolderIndex)
{
    tree.WriteFile("inner/x.txt", "x");
    wxArrayString paths;
    paths.Add(tree.WxPath());
    // This folder lies inside the first, so searching both would reach x.txt twice; the record
    // keeps the outer one.
    paths.Add(tree.WxPath() + "/inner");
    settings->SetSearchFWPaths(paths);
    FindFilesPanelRig& window = Open();
    Choose(window.panel, 10971);
    RunSearch("*.txt");
    EXPECT_EQ(window.handedOver.Flags & SCF_REMOTE, 0u);
    EXPECT_TRUE(window.handedOver.FolderIndexPath.empty());
    EXPECT_EQ(window.handedOver.SearchPaths, OnePath(tree.WxPath())) << "the inner folder is searched once";

    paths.Add("QORNET::7::ftp://host/dir");
    settings->SetSearchFWPaths(paths);
    // The panel is already open, so its list has to be read again from the changed settings.
    window.panel->GetSearchLocationList().LoadFindFilesPaths();
    RunSearch("*.txt");
    EXPECT_NE(window.handedOver.Flags & SCF_REMOTE, 0u);
    EXPECT_TRUE(window.handedOver.FolderIndexPath.EndsWith("FTP/folderIndex.txt"));
}

// A name search that cannot hand over its results waits: the test drives it
// through Pause, Continue and Cancel.
TEST_F(FindFilesPanel, PauseContinueAndCancelWhilePaused)
{
    for (int i = 0; i < 40; ++i)
        tree.WriteFile(wxString::Format("f%02d.txt", i).ToStdString(), "x");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    FindFilesPanelRig& window = Open();
    Choose(window.panel, 10971);
    // Set before Start: with a limit of 1 the walk is held back by a result not yet taken, so it
    // doesn't race through 40 files before the test can press Pause.
    window.manager->SetPendingLimit(1);
    window.panel->GetFindWhatCtrl()->ChangeValue("*.txt");
    wxButton* start = window.panel->GetStartButton();
    window.Press(start);
    ASSERT_EQ(start->GetLabel(), "&Pause");
    // Waits until a first result is stored, so that Pause meets a search that is really under way.
    ASSERT_TRUE(PumpWindowsUntil([&] { return window.stores[0]->GetCount() >= 1; }, 20000)) << "the walk runs";
    EXPECT_TRUE(window.panel->GetCancelButton()->IsEnabled());
    // The same button starts, pauses and continues; its label tells which comes next.
    window.Press(start);
    ASSERT_TRUE(window.manager->IsPaused());
    EXPECT_EQ(start->GetLabel(), "C&ontinue");
    window.Press(start);
    EXPECT_FALSE(window.manager->IsPaused());
    EXPECT_EQ(start->GetLabel(), "&Pause");
    window.Press(start);
    ASSERT_TRUE(window.manager->IsPaused());

    window.Press(window.panel->GetCancelButton());
    EXPECT_FALSE(window.manager->IsPaused()) << "the manager is resumed before it stops";
    EXPECT_FALSE(window.stores[0]->IsPaused());
    EXPECT_EQ(start->GetLabel(), "&Start");
    ASSERT_TRUE(PumpWindowsUntil([&] { return !window.manager->IsSearching() && window.searchesEnded == 1; }, 20000));
    const std::vector<wxString> rows = window.RowNames();
    // How many items were stored before the cancel can vary, so the summary is looked up from the
    // end of the list.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[rows.size() - 2].StartsWith("Items Found: "));
}

TEST_F(FindFilesPanel, PathListMenusStayOutOfTheHistoryRange)
{
    tree.WriteFile("a/x.txt", "x");
    tree.WriteFile("b/y.txt", "x");
    FindFilesPanelRig& window = Open();
    wxArrayString history;
    for (int i = 0; i < 25; ++i)
        history.Add(wxString::Format("entry %d", i));
    window.panel->SetFindWhatHistory(history);
    // This text is the probe: if the path list's Remove All were taken for a history entry, one of
    // the 25 would replace it.
    window.panel->GetFindWhatCtrl()->ChangeValue("mine");
    ASSERT_TRUE(window.panel->AddPathFromUser(tree.WxPath() + "/a"));
    // The newest path goes to the front, so this one becomes entry 0 in the list and in the
    // history.
    ASSERT_TRUE(window.panel->AddPathFromUser(tree.WxPath() + "/b/"));
    EXPECT_EQ(window.panel->GetSearchLocationList().GetPaths()[0], tree.WxPath() + "/b") << "no trailing separator";
    EXPECT_EQ(window.panel->GetLocationHistory().size(), 2u);
    EXPECT_FALSE(window.panel->AddPathFromUser(tree.WxPath() + "/a")) << "a listed path is not added again";
    EXPECT_EQ(window.panel->GetLocationHistory()[0], tree.WxPath() + "/b");

    window.Menu(kPathListRemoveAllId);
    EXPECT_TRUE(window.panel->GetSearchLocationList().GetPaths().empty());
    EXPECT_EQ(window.panel->GetFindWhatCtrl()->GetValue(), "mine");

    // Offsets count from 0: +19 is the twentieth entry, while +30 lies past the 25 entries and
    // changes nothing.
    window.Menu(kHistoryFirstId + 19);
    EXPECT_EQ(window.panel->GetFindWhatCtrl()->GetValue(), "entry 19");
    window.Menu(kHistoryFirstId + 30);
    EXPECT_EQ(window.panel->GetFindWhatCtrl()->GetValue(), "entry 19") << "past the list: ignored";
    window.Menu(kHistoryClearId);
    EXPECT_TRUE(window.panel->GetFindWhatHistory().empty());
    EXPECT_TRUE(settings->GetFindWhatHistory().empty());

    // Favourites: the hint adds nothing, a text adds a titled favourite.
    window.panel->GetFindWhatCtrl()->ChangeValue(FindWhatHint(true));
    window.Menu(kFavoritesAddId);
    EXPECT_TRUE(window.panel->GetFavorites().empty());
    window.panel->GetFindWhatCtrl()->ChangeValue("fav");
    // Added twice, but a text that is already a favourite is kept once, and so is its title.
    window.Menu(kFavoritesAddId);
    window.Menu(kFavoritesAddId);
    EXPECT_EQ(settings->GetFindFavorites().size(), 1u);
    EXPECT_EQ(settings->GetFindFavoritesTitles().size(), 1u);
    window.panel->GetFindWhatCtrl()->ChangeValue(wxString());
    window.Menu(kFavoritesFirstId);
    EXPECT_EQ(window.panel->GetFindWhatCtrl()->GetValue(), "fav");
}

TEST_F(FindFilesPanel, OptionsExcludeEachOtherAndFollowTheMode)
{
    FindFilesPanelRig& window = Open();
    wxWindow* panel = window.panel;
    Choose(panel, 10970);
    // 10012 and 10013 apply to name searches, so choosing content greys them.
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10012)->IsEnabled());
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10013)->IsEnabled());
    // 10981 and 10982 exclude each other: ticking one greys the other, and unticking it frees the
    // other again.
    Tick(panel, 10981, true);
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10982)->IsEnabled());
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10982)->GetValue());
    Tick(panel, 10981, false);
    EXPECT_TRUE(Find<wxCheckBox>(panel, 10982)->IsEnabled());
    Tick(panel, 10982, true);
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10981)->IsEnabled());

    Choose(panel, 10971);
    EXPECT_TRUE(Find<wxCheckBox>(panel, 10012)->IsEnabled());
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10981)->IsEnabled());
    EXPECT_FALSE(Find<wxCheckBox>(panel, 10982)->IsEnabled());
    EXPECT_EQ(settings->GetFWSearchCriteria(), 1);

    // Notices of sorting disable and enable Start and Cancel, idle or not.
    qor::PayloadEvent sorting(qorEVT_SEARCH, qor::SEARCH_EVENT_SORT_STARTED);
    window.panel->ProcessWindowEvent(sorting);
    EXPECT_FALSE(window.panel->GetStartButton()->IsEnabled());
    qor::PayloadEvent sorted(qorEVT_SEARCH, qor::SEARCH_EVENT_SORT_DONE);
    window.panel->ProcessWindowEvent(sorted);
    EXPECT_TRUE(window.panel->GetStartButton()->IsEnabled());
    EXPECT_TRUE(window.panel->GetCancelButton()->IsEnabled());
}

// A save asked for while the results are sorted waits for the sort: Start,
// greyed by the sort, stays greyed at the sort's end and while the save
// runs, and comes back once the save has ended.
TEST_F(FindFilesPanel, StartStaysGreyedWhileASaveWaitsBehindASort)
{
    tree.WriteFile("one.txt", "x");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    FindFilesPanelRig& window = Open();
    Choose(window.panel, 10971);
    RunSearch("*.txt");
    wxButton* start = window.panel->GetStartButton();
    ASSERT_TRUE(start->IsEnabled());
    qor::SearchResultDataStore& store = *window.stores[0];

    // Holds the sort until the save has been asked for. The future is shared so that the callback
    // can be copied. If the test leaves early, destroying the promise releases the waiting sort,
    // and 60 seconds is the limit in any case.
    std::promise<void> release;
    store.SetSortHold([released = release.get_future().share()] { released.wait_for(std::chrono::seconds(60)); });
    ASSERT_TRUE(store.Sort(qor::SK_NAME_DESC));
    ASSERT_TRUE(PumpWindowsUntil([&] { return !start->IsEnabled(); }, 20000)) << "greyed by the sort";
    // Start as each notice of the store finds it while the save is pending,
    // before the panel hears it.
    std::vector<std::pair<int, bool>> seen;
    const auto look = [&](qor::PayloadEvent& event) {
        if (window.IsSavingResults())
            seen.emplace_back(event.GetId(), start->IsEnabled());
        // Without Skip() the panel wouldn't get the notice, as this handler, bound last, is called
        // first.
        event.Skip();
    };
    window.panel->Bind(qorEVT_SEARCH, look);
    const wxString saved = wxString::FromUTF8(tree / "saved.txt");
    // Asked for while the sort is still held, so the save has to queue behind it; releasing first
    // could let the sort end before the save is requested.
    store.SaveResults(saved, wxString(), "*.txt", true, false, false);
    release.set_value();
    ASSERT_TRUE(PumpWindowsUntil([&] { return !store.IsSaving(); }, 20000));
    window.panel->Unbind(qorEVT_SEARCH, look);
    store.SetSortHold(nullptr);

    // The save still counts as running when its own SAVE_DONE is delivered, or the last pair would
    // be missing.
    const std::vector<std::pair<int, bool>> greyed = {{qor::SEARCH_EVENT_SORT_DONE, false},
                                                      {qor::SEARCH_EVENT_SAVE_STARTED, false},
                                                      {qor::SEARCH_EVENT_SAVE_DONE, false}};
    EXPECT_EQ(seen, greyed);
    EXPECT_TRUE(start->IsEnabled()) << "the save has ended";
    EXPECT_NE(ReadFile(saved.utf8_string()).find("one.txt"), std::string::npos);
}

TEST_F(FindFilesPanel, RegexConstructsGoToTheStartOfTheSelection)
{
    FindFilesPanelRig& window = Open();
    Tick(window.panel, 10972, true);
    wxTextCtrl* box = window.panel->GetFindWhatCtrl();
    box->ChangeValue("ab");
    box->SetSelection(0, 2);
    // Inserted at the start of the selection, position 0, without replacing "ab"; the caret lands
    // between the brackets.
    window.Menu(11162);  // Perl [xyz]
    EXPECT_EQ(box->GetValue(), "[]ab");
    EXPECT_EQ(box->GetInsertionPoint(), 1);
    // Two characters, a backslash and d, go in at position 1, which moves the caret to 3.
    window.Menu(11175);  // Perl \d
    EXPECT_EQ(box->GetValue(), "[\\d]ab");
    EXPECT_EQ(box->GetInsertionPoint(), 3);
}

TEST_F(FindFilesPanel, TheRemoveIconRemovesItsRowBeforeAnyEdit)
{
    tree.WriteFile("a/x.txt", "x");
    tree.WriteFile("b/y.txt", "x");
    FindFilesPanelRig& window = Open();
    ASSERT_TRUE(window.panel->AddPathFromUser(tree.WxPath() + "/a"));
    ASSERT_TRUE(window.panel->AddPathFromUser(tree.WxPath() + "/b"));
    SearchPathListCtrl* list = window.panel->GetPathList();
    // Row 0 alone selected: a click on its icon removes it and edits nothing.
    list->DeselectAll();
    list->Select(0, true);
    const wxRect row = list->GetItemRect(0);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    // Five pixels from the row's right edge, at half its height, is inside the remove icon.
    click.SetPosition(wxPoint(row.width - 5, row.y + row.height / 2));
    click.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(click);
    ASSERT_EQ(window.panel->GetSearchLocationList().GetPaths().size(), 1u);
    // The path ending in /b was added last and so was row 0; /a is left.
    EXPECT_EQ(window.panel->GetSearchLocationList().GetPaths()[0], tree.WxPath() + "/a");
    for (wxWindow* child : list->GetChildren())
        EXPECT_EQ(dynamic_cast<wxTextCtrl*>(child), nullptr) << "no row is being edited";

    // Delete removes the selected rows.
    list->Select(0, true);
    // The list acts when the key is released, so a key-up event is sent.
    wxKeyEvent key(wxEVT_KEY_UP);
    key.m_keyCode = WXK_DELETE;
    list->GetEventHandler()->ProcessEvent(key);
    EXPECT_TRUE(window.panel->GetSearchLocationList().GetPaths().empty());
}

TEST(ScreenshotFindFilesPanel, FindFilesPanelInBothSearchKinds)
{
    TestSettings settings;
    TempDir tree;
    tree.WriteFile("docs/readme.txt", "x");
    settings->SetSearchFWPaths(OnePath(tree.WxPath()));
    {
        // Stored before the rig is built, since the rig loads the settings in its constructor.
        settings->SetFWSearchCriteria(1);
        // The block ends this rig before the second one sets the shared message sinks; otherwise
        // the destructor of the first would clear them.
        FindFilesPanelRig window;
        SaveScreenshot(window.panel, "find-files-panel-name-search");
    }
    settings->SetFWSearchCriteria(0);
    settings->SetFWUseRegex(true);
    FindFilesPanelRig window;
    SaveScreenshot(window.panel, "find-files-panel-content-search");
    SaveThemedScreenshots(window.panel, "find-files-panel");
}

}  // namespace

}  // namespace olvex::test

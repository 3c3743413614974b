// The duplicates window's commands through the main frame, over a result of
// the program's own duplicate search: checks, delete to the trash, rename,
// compare and an archive entry opened, edited and put back.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/print.h>

#include <gtest/gtest.h>

#include "app/AppIds.h"
#include "FindWhat/DuplicateResultEvent.h"
#include "app/frame/SiblingToolPrompts.h"
#include "commands/CommandIds.h"
#include "config/ovConfig.h"
#include "dialogs/FDSetup.h"
#include "dialogs/FinderSetup.h"
#include "app/frame/main.h"
#include "platform/FileNameConversion.h"
#include "tests/FindWhat/TarFixture.h"
#include "tests/support/ByteNameTree.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "views/DuplicateMenuRules.h"
#include "views/FDDeleteduplicates.h"
#include "views/OutputSetup.h"
#include "views/Printout.h"
#include "views/ovFDOutput.h"

namespace {

namespace fs = std::filesystem;
using olvex::test::PumpWindowsUntil;
using olvex::test::ReadFile;
using olvex::test::TempDir;

// Answers the sibling tools' prompts without opening anything, so that no test waits for a click
// that nobody makes.
struct QuietPrompts : SiblingToolPrompts {
    void ShowNotInstalledPage(wxWindow*, const wxString&, const wxString&, const wxSize&) override {}
    void ShowMessage(wxWindow*, const wxString&, const wxString&, long) override {}
    bool ShowShredNotice(wxWindow*) override { return false; }
    void PopupMenu(wxWindow*, wxMenu&, const wxPoint&) override {}
};

class DuplicatesCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getenv gives null for a variable that is not set, and a std::string must not be built
        // from null, hence the test before each copy.
        m_savedConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        m_savedTmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
        setenv("TMPDIR", (m_dir / "tmp").c_str(), 1);
        fs::create_directories(m_dir / "tmp");
        // Only the address is handed over, so TearDown takes it back before the fixture and its
        // m_prompts go.
        SetSiblingToolPrompts(&m_prompts);
    }
    // The frame in duplicates mode; made after the stand-in tools, which it
    // looks for as it starts.
    void MakeFrame()
    {
        // Needs the environment from SetUp, so that the settings are those of the test's folder.
        SetupConfigPaths(wxString(), wxString());
        ovConfig::Get()->Setmode(0);
        m_frame = new ovMain(nullptr, ID_MAIN_FRAME, "Olvex", wxDefaultPosition, wxSize(1000, 700),
                             wxDEFAULT_FRAME_STYLE);
        m_frame->Show();
        // The setup pane queues the saved mode as it starts; it comes first.
        PumpWindowsUntil([] { return false; }, 100);
        wxCommandEvent duplicates(ID_FIND_DUPLICATE, ID_FIND_DUPLICATE);
        m_frame->ProcessWindowEvent(duplicates);
        m_output = m_frame->GetOutputSetup()->GetDuplicatesOutput();
        // With the refresh off, deleted rows stay in the list marked RowRemoved, which the tests
        // look for; they leave it only on DupRefresh.
        m_output->SetRefreshAfterDelete(false);
    }
    void TearDown() override
    {
        // Still null in a test that never called MakeFrame. Destroy only marks a top-level window
        // for deletion, and the event loop deletes it later, so the pumping below has to come
        // before the settings are released.
        if (m_frame != nullptr)
            m_frame->Destroy();
        PumpWindowsUntil([] { return false; }, 50);
        ovConfig::Get()->Setmode(0);
        // The settings and the run folder lie in this test's folder, which
        // goes with it: the next test reads its own.
        ovConfig::Release();
        SetSiblingToolPrompts(nullptr);
        setenv("XDG_CONFIG_HOME", m_savedConfig.c_str(), 1);
        setenv("TMPDIR", m_savedTmp.c_str(), 1);
    }

    // A program that writes its arguments to its record, one per line, then runs `more`.
    void StandIn(const std::string& name, const std::string& more = std::string())
    {
        // The arguments go to a ".part" file that is renamed at the very end. A record under its
        // final name is therefore complete, and its presence also means that `more` has run.
        const std::string record = m_dir / ("record-" + name);
        const std::string path = m_dir.WriteFile(
            "bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record + ".part'\n" + more + "mv '" + record +
                               ".part' '" + record + "'\n");
        // The system starts a script directly only if it is marked executable.
        chmod(path.c_str(), 0755);
        // The text grows with each tool and the whole file is written anew, so a second StandIn
        // keeps the entry of the first.
        m_registry += "[software\\microsoft\\windows\\currentversion\\app paths\\" + name + "]\n@=" + path + "\n";
        m_dir.WriteFile("config/Qorsoft/registry.ini", m_registry);
    }
    std::string Recorded(const std::string& name)
    {
        // Waits up to 10 seconds for the tool, which runs as a process of its own, and returns
        // empty text if no record came. Nothing deletes a record, so a second run of the same tool
        // in one test would find the old one at once.
        const std::string record = m_dir / ("record-" + name);
        PumpWindowsUntil([&] { return fs::exists(record); }, 10000);
        return fs::exists(record) ? ReadFile(record) : std::string();
    }

    // Runs the program's duplicate search over `folder` and waits for its rows.
    void SearchDuplicates(const std::string& folder, std::uint64_t rows)
    {
        FDSetup* setup = m_frame->GetFinderSetup()->GetFDSetup();
        // Only this test's folder: one of an earlier test is gone by now.
        setup->GetSearchLocationList().Reset();
        setup->GetSearchLocationList().AddPath(wxString::FromUTF8(folder));
        setup->RefreshPathList();
        // Stands for a press of the start button. The event names the button as its source, as a
        // real press would.
        wxCommandEvent start(wxEVT_BUTTON, FDSetup::ID_START);
        start.SetEventObject(setup->FindWindow(FDSetup::ID_START));
        setup->GetEventHandler()->ProcessEvent(start);
        // Waits for both the end of the search and the rows. The >= lets a result with too many
        // rows end the wait too, so that the check below reports the wrong count instead of a
        // timeout. A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(PumpWindowsUntil(
            [&] { return !m_frame->IsSearchRunning() && m_output->GetRowCount() >= rows; }, 60000));
        ASSERT_EQ(m_output->GetRowCount(), rows);
    }
    DuplicateRowModel& Model() { return m_output->GetList()->GetModel(); }
    // The byte path of a row, as the system takes it.
    std::string PathOf(long row) { return platform::FileNameBytes(m_output->GetRowPath(row)); }
    // Looks a row up by its byte path each time it is needed, since sorting and refreshing can
    // move rows. An unknown path fails the test and gives -1.
    long RowOf(const std::string& path)
    {
        for (long row = 0; row < static_cast<long>(m_output->GetRowCount()); ++row)
            if (PathOf(row) == path)
                return row;
        ADD_FAILURE() << path;
        return -1;
    }
    void Select(std::initializer_list<long> rows)
    {
        // Clears the selection row by row first, so that exactly `rows` are selected afterwards.
        // The mask confines each change to the selected bit and leaves other state as it is.
        fdListCtrlVirtual* list = m_output->GetList();
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (const long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // Handles the command before it returns, without a menu in between, so a disabled menu item
    // does not hold it back here. The window's own Dup commands go to m_output, the ID_ commands
    // to the frame.
    void Command(wxEvtHandler* target, int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        target->ProcessEvent(event);
    }
    // Plays both halves of a label edit without an edit control: the begin event names the row,
    // and the end event brings the new text in its list item.
    void Rename(long row, const wxString& label)
    {
        wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, 10157);
        begin.SetIndex(row);
        m_output->GetEventHandler()->ProcessEvent(begin);
        wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, 10157);
        end.SetIndex(row);
        wxListItem item;
        item.SetText(label);
        end.SetItem(item);
        m_output->GetEventHandler()->ProcessEvent(end);
    }

    // Declared first and so destroyed last, after the members that follow it.
    TempDir m_dir;
    QuietPrompts m_prompts;
    std::string m_registry;
    std::string m_savedConfig;
    std::string m_savedTmp;
    // Not deleted by the fixture itself: TearDown calls Destroy and wxWidgets frees the frame.
    // m_output is fetched from the frame and must not be used after that.
    ovMain* m_frame = nullptr;
    ovFDOutput* m_output = nullptr;
};

TEST_F(DuplicatesCommands, CheckedDuplicatesGoToTheTrashAndARenameShowsOnDiskAndInItsRow)
{
    MakeFrame();
    const std::string root = m_dir / "files";
    for (const char* path : {"files/one/a.txt", "files/two/a.txt", "files/three/a.txt"})
        m_dir.WriteFile(path, "alpha alpha");
    for (const char* path : {"files/one/b.txt", "files/two/b.txt"})
        m_dir.WriteFile(path, "beta beta beta");
    // Three equal files and two equal files make two groups with five rows.
    SearchDuplicates(root, 5);

    // Sorted by group before the check. Of 3 and 2 files one each stays unchecked, which leaves 2
    // + 1 = 3 checked.
    Model().SortByColumn(ColGroup);
    Command(m_output, DupCheckAllDuplicates);
    EXPECT_EQ(Model().GetCheckedCount(), 3u) << "all but one of each group";
    // Split before the delete, so that the checks below compare with what was marked at that time.
    std::vector<std::string> kept;
    std::vector<std::string> checked;
    for (long row = 0; row < 5; ++row)
        ((Model().GetRecord(row)->Flags & RowChecked) ? checked : kept).push_back(m_output->GetRowPath(row).utf8_string());

    std::vector<wxString> listed;
    // Called with the dialog in place of a person answering it: it notes the listed paths and the
    // preset method, and wxID_OK lets the delete go on.
    m_output->SetPrompts(
        [&](FDDeleteduplicates& dialog) {
            for (unsigned i = 0; i < dialog.GetList()->GetCount(); ++i)
                listed.push_back(dialog.GetList()->GetString(i));
            EXPECT_EQ(dialog.GetDeleteMethod(), FDDeleteduplicates::ToTrash);
            return static_cast<int>(wxID_OK);
        },
        nullptr);
    Command(m_output, DupDeleteChecked);
    EXPECT_EQ(listed.size(), 3u);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    for (const std::string& path : checked) {
        EXPECT_FALSE(fs::exists(path)) << path;
        EXPECT_TRUE(Model().GetRecord(RowOf(path))->Flags & RowRemoved) << path;
    }
    for (const std::string& path : kept) {
        EXPECT_TRUE(fs::exists(path)) << path;
        EXPECT_FALSE(Model().GetRecord(RowOf(path))->Flags & RowRemoved) << path;
    }
    // The test program's own data folder (set by the test harness).
    const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash";
    // A trashed file has its data in "files" and its record in "info", so both hold 3. At least
    // two of the three are called a.txt, so the count also shows that neither replaced the other.
    // The whole folder is counted, which needs a trash that was empty before this test.
    EXPECT_EQ(std::distance(fs::directory_iterator(trash + "/files"), fs::directory_iterator()), 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(trash + "/info"), fs::directory_iterator()), 3);
    olvex::test::SaveScreenshot(m_frame, "DuplicatesAfterDelete");

    const long row = RowOf(kept[0]);
    Rename(row, "renamed.txt");
    const std::string renamed = fs::path(kept[0]).parent_path() / "renamed.txt";
    EXPECT_TRUE(fs::exists(renamed));
    EXPECT_FALSE(fs::exists(kept[0]));
    EXPECT_EQ(m_output->GetList()->OnGetItemText(row, ColName), "renamed.txt");

    // The refusal is checked from both sides: the file keeps its name, and nothing appears one
    // folder up.
    Rename(row, "../escaped.txt");
    EXPECT_TRUE(fs::exists(renamed)) << "a name that leaves the folder is refused";
    EXPECT_FALSE(fs::exists(fs::path(kept[0]).parent_path().parent_path() / "escaped.txt"));

    // 5 rows less the 3 removed ones leave 2.
    Command(m_output, DupRefresh);
    EXPECT_EQ(m_output->GetRowCount(), 2u) << "the removed rows leave on a refresh";
}

TEST_F(DuplicatesCommands, QuickDeleteTrashesTheSelectedRowAndShowsItRemoved)
{
    MakeFrame();
    for (const char* path : {"files/one/c.txt", "files/two/c.txt"})
        m_dir.WriteFile(path, "gamma gamma");
    SearchDuplicates(m_dir / "files", 2);
    int asked = 0;
    // The callback is there to be counted, not used; Cancel would keep the file if it were asked
    // after all.
    m_output->SetPrompts(
        [&](FDDeleteduplicates&) {
            ++asked;
            return static_cast<int>(wxID_CANCEL);
        },
        nullptr);
    // Noted before the delete, as the path is what finds the row again afterwards.
    const std::string gone = m_output->GetRowPath(0).utf8_string();
    Select({0});
    Command(m_output, DupQuickDelete);
    EXPECT_EQ(asked, 0) << "the quick delete asks nothing";
    EXPECT_FALSE(fs::exists(gone));
    const long row = RowOf(gone);
    EXPECT_TRUE(Model().GetRecord(row)->Flags & RowRemoved);
    EXPECT_EQ(m_output->GetList()->GetItemState(row, wxLIST_STATE_SELECTED), 0)
        << "the row shows its removed colours, not the selection's";
    EXPECT_EQ(m_output->GetRowCount(), 2u) << "it leaves the list at the next refresh";
}

// Names that are not UTF-8 (Latin-1 bytes, a lone continuation byte, an
// overlong "/", a byte FF) are listed, shown with a replacement
// mark, handed to a tool and deleted under their own bytes.
TEST_F(DuplicatesCommands, NamesOfAnyBytesAreListedOpenedAndDeletedUnderTheirOwnBytes)
{
    StandIn("gm64.exe");
    MakeFrame();
    const olvex::test::ByteNameTree tree;
    SearchDuplicates(tree.Root(), tree.Files().size());
    std::set<std::string> listed;
    // Compared as bytes, because the shown text has the same replacement mark for different bytes
    // and could not tell such names apart.
    for (long row = 0; row < static_cast<long>(m_output->GetRowCount()); ++row)
        listed.insert(PathOf(row));
    EXPECT_EQ(listed, tree.Files());
    // Each hex escape ends where it should, because neither "j" nor "/" is a hex digit.
    const long latin1 = RowOf(tree / ("d\xE9j\xE0/" + olvex::test::ByteNameTree::kLatin1File));
    ASSERT_GE(latin1, 0);
    // The single byte that is not UTF-8 becomes one U+FFFD; in the folder's name the two bytes
    // become one each.
    EXPECT_EQ(m_output->GetList()->OnGetItemText(latin1, ColName), wxString::FromUTF8("caf\uFFFD.txt"));
    EXPECT_NE(m_output->GetList()->OnGetItemText(latin1, ColFolder).Find(wxString::FromUTF8("/d\uFFFDj\uFFFD")),
              wxNOT_FOUND);

    const long lone = RowOf(tree / ("lone\x80/" + olvex::test::ByteNameTree::kLatin1File));
    Select({latin1, lone});
    Command(m_frame, ID_OPEN_IN_GM);
    // The tool gets the paths in the order of the rows, not in that of the selection. Which of the
    // two files comes first is not fixed, hence min and max.
    const std::string first = PathOf(std::min(latin1, lone));
    const std::string second = PathOf(std::max(latin1, lone));
    EXPECT_EQ(Recorded("gm64.exe"), "-t\n" + first + "\n" + second + "\n");

    Model().SortByColumn(ColGroup);
    Command(m_output, DupCheckAllDuplicates);
    std::set<std::string> checked;
    for (long row = 0; row < static_cast<long>(m_output->GetRowCount()); ++row)
        if (Model().GetRecord(row)->Flags & RowChecked)
            checked.insert(PathOf(row));
    ASSERT_EQ(checked.size(), tree.Files().size() - 2) << "all but one of each of the two groups";
    m_output->SetPrompts([](FDDeleteduplicates&) { return static_cast<int>(wxID_OK); }, nullptr);
    Command(m_output, DupDeleteChecked);
    // Tests both directions at once: a checked file must be gone and an unchecked one must still
    // be there.
    for (const std::string& path : tree.Files())
        EXPECT_EQ(fs::exists(path), checked.count(path) == 0) << path;
}

TEST_F(DuplicatesCommands, CompareAndAnArchiveEntryReachTheTools)
{
    StandIn("gm64.exe");
    // The script cuts the last two parts off its first argument and appends to the file that
    // remains: "/tmp/e.txt/3/1" becomes "/tmp/e.txt/3", then "/tmp/e.txt". This runs before the
    // record gets its final name, so a record that is there means the edit is done.
    StandIn("brindle64.exe", "f=${1%/*}; f=${f%/*}; printf 'edited\\n' >> \"$f\"\n");
    MakeFrame();
    const std::string first = m_dir.WriteFile("files/one/a.txt", "alpha alpha");
    const std::string second = m_dir.WriteFile("files/two/a.txt", "alpha alpha");
    SearchDuplicates(m_dir / "files", 2);

    Select({0, 1});
    // The caller owns the returned menu, so the unique_ptr deletes it.
    std::unique_ptr<wxMenu> menu(m_output->BuildContextMenu(0));
    ASSERT_TRUE(menu);
    for (int id : {DupOpenSelected, DupOpenFolder, DupFileProperties, DupDeleteFolder})
        EXPECT_FALSE(menu->FindItem(id)->IsEnabled()) << id << " with two rows selected";
    EXPECT_TRUE(menu->FindItem(ID_OPEN_IN_GM)->IsEnabled()) << "the compare tool is there";
    EXPECT_TRUE(menu->FindItem(DupCheckAllDuplicates)->IsEnabled());
    Command(m_frame, ID_OPEN_IN_GM);
    EXPECT_EQ(Recorded("gm64.exe"),
              "-t\n" + m_output->GetRowPath(0).utf8_string() + "\n" + m_output->GetRowPath(1).utf8_string() + "\n");

    const std::string archive = m_dir / "pack.tar";
    {
        // The inner block closes the stream, so the whole archive is on disk before anything opens
        // it.
        std::ofstream out(archive, std::ios::binary);
        out << olvex::test::MakeRawTar({{"docs/e.txt", "alpha alpha"}, {"b.txt", "bravo\n"}});
    }
    DuplicateFileEntry local;
    local.FullPath = wxString::FromUTF8(first);
    DuplicateFileEntry entry;
    // The full path is the archive's own path with the entry's path after it, while InnerPath
    // holds the entry's path alone.
    entry.FullPath = wxString::FromUTF8(archive + "/docs/e.txt");
    entry.InnerPath = "docs/e.txt";
    entry.InArchive = 1;
    // Puts a group into the list without a search. The rows arrive through the event loop, so the
    // test waits until the 2 found rows and these 2 make 4.
    qor::QueueDuplicateResult(m_output, "archived", {local, entry});
    ASSERT_TRUE(PumpWindowsUntil([&] { return m_output->GetRowCount() == 4; }, 10000));
    Select({RowOf(archive + "/docs/e.txt")});
    EXPECT_FALSE(m_output->BuildContextMenu(RowOf(second))) << "a row that is not selected gets no menu";
    Command(m_frame, ID_OPEN_IN_BN);

    ArchiveTempMap& archives = m_frame->GetArchiveTempMap();
    ASSERT_FALSE(Recorded("brindle64.exe").empty());
    // The record only shows that the tool has finished. The frame still has to notice the change
    // and put the entry back, and an empty OpenEntries is the sign for that.
    PumpWindowsUntil([&] { return archives.OpenEntries().empty(); }, 10000);
    EXPECT_TRUE(archives.OpenEntries().empty());
    // The entry had no line end, so the appended text follows it directly. The other entry must
    // come through the rewritten archive unchanged.
    EXPECT_EQ(olvex::test::SystemTarRead(archive, "docs/e.txt"), "alpha alphaedited\n");
    EXPECT_EQ(olvex::test::SystemTarRead(archive, "b.txt"), "bravo\n");
    EXPECT_TRUE(fs::exists(second));
}

// The pictures of the duplicates windows, for `make screenshots`.
class ScreenshotDuplicatesCommands : public DuplicatesCommands {};

TEST_F(ScreenshotDuplicatesCommands, DuplicatesPrintPreview)
{
    // The preview lays out the file the frame wrote from the duplicates
    // list: a line per row, with the columns the list shows.
    MakeFrame();
    for (const char* path : {"files/one/a.txt", "files/two/a.txt"})
        m_dir.WriteFile(path, "alpha alpha");
    SearchDuplicates(m_dir / "files", 2);
    Command(m_frame, ID_FILE_PRINT_PREVIEW);
    wxPreviewFrame* shown = nullptr;
    Printout* printout = nullptr;
    // The preview is a top-level window of its own and is looked up by type. Its printout counts
    // only once it is prepared and its first page has lines, since those lines are read below.
    ASSERT_TRUE(PumpWindowsUntil(
        [&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* frame = dynamic_cast<wxPreviewFrame*>(window))
                    shown = frame;
            if (shown != nullptr && shown->GetControlBar() != nullptr)
                printout = dynamic_cast<Printout*>(shown->GetControlBar()->GetPrintPreview()->GetPrintout());
            return printout != nullptr && printout->IsPrepared() && !printout->GetPageLines(1).empty();
        },
        10000));
    int named = 0;
    bool one = false;
    bool two = false;
    for (const wxString& line : printout->GetPageLines(1)) {
        // Adds one for each line that holds the name, as true counts as 1.
        named += line.Contains("a.txt");
        one = one || line.Contains("one");
        two = two || line.Contains("two");
    }
    EXPECT_EQ(named, 2) << "one line for each file of the group";
    EXPECT_TRUE(one && two) << "with their folders";
    olvex::test::SaveScreenshot(shown, "DuplicatesPrintPreview");
    // Closed and pumped away here, before TearDown destroys the main frame.
    shown->Close(true);
    PumpWindowsUntil([] { return false; }, 100);
}

TEST_F(ScreenshotDuplicatesCommands, DeleteDuplicatesDialog)
{
    FDDeleteduplicates dialog(nullptr, DupDeleteDialog, "Delete duplicates", wxDefaultPosition, wxSize(600, 400),
                              wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Stands in for the look for a shredder, so the result does not depend on what the machine has
    // installed.
    dialog.SetShredderCheck([] { return false; });
    wxArrayString paths;
    paths.Add("/home/user/one/a.txt");
    paths.Add("/home/user/two/a.txt");
    dialog.SetItems(paths);
    dialog.SetQuestion("Are you sure you wish to delete the following duplicates?");
    EXPECT_EQ(dialog.GetList()->GetString(0), "/home/user/one/a.txt");
    olvex::test::SaveScreenshot(&dialog, "DeleteDuplicatesDialog");

    // Setting the selection from code sends no event in wxWidgets, so the test sends it by hand
    // for the dialog to update its button. The method's value serves as the position in the
    // choice, so the two have to keep the same order.
    dialog.GetMethodChoice()->SetSelection(FDDeleteduplicates::ToShredQueue);
    wxCommandEvent chosen(wxEVT_COMBOBOX, DupDeleteMethod);
    dialog.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_FALSE(dialog.GetDeleteButton()->IsEnabled()) << "no shredder, no queue";
    dialog.GetMethodChoice()->SetSelection(FDDeleteduplicates::Permanently);
    dialog.GetEventHandler()->ProcessEvent(chosen);
    EXPECT_TRUE(dialog.GetDeleteButton()->IsEnabled());
    EXPECT_EQ(dialog.GetDeleteMethod(), FDDeleteduplicates::Permanently);
}

}  // namespace

/*
 * Drives the duplicates search panel in a real frame, with the program's own find broker and
 * duplicates output behind it. The tests change controls and send the matching events to the
 * handlers. A start goes through the panel to BeginSearch, which hands the request to the broker,
 * and the broker's finished event comes back to the frame and from there to the panel. That event
 * is handled only while PumpUntil runs the event loop, so what is checked right after a press is
 * the running state. SearchFrame records what the panel asks of it for the tests to read.
 */
#include "dialogs/FDSetup.h"

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include "FindWhat/FindBroker.h"
#include "FindWhat/FindBrokerRequest.h"
#include "dialogs/FDSearchHost.h"
#include "dialogs/SearchPathListCtrl.h"
#include "tests/FindWhat/TestSettings.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "tests/support/TempDir.h"
#include "util/FolderPicker.h"
#include "views/ovFDOutput.h"
#include "views/ovOutputHost.h"

namespace {

using olvex::test::PumpUntil;
using olvex::test::TempDir;
using olvex::test::TestSettings;

// The main frame as the panel and the duplicates output see it, with the
// program's own find broker and duplicate finder behind it.
class SearchFrame : public wxFrame, public FDSearchHost, public ovOutputHost {
public:
    SearchFrame() : wxFrame(nullptr, wxID_ANY, "Find duplicates", wxDefaultPosition, wxSize(1200, 700))
    {
        wxTheApp->SetTopWindow(this);
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        panel = new FDSetup(this, 10972);
        output = new ovFDOutput(this, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL | wxBORDER_NONE);
        sizer->Add(panel, 0, wxEXPAND);
        sizer->Add(output, 1, wxEXPAND);
        SetSizer(sizer);
        broker = new qor::FindBroker(this, nullptr, nullptr, output, qor::FindComponentsFor(FindOutputTarget()));
        // Other broker events are dropped here. The count goes up before the panel is told, but
        // WaitForFinish looks at it again only after this handler has returned, and by then the
        // panel has dealt with the report.
        Bind(EVT_FIND_BROKER, [this](qor::PayloadEvent& event) {
            if (event.GetId() != qor::FIND_BROKER_FINISHED)
                return;
            ++finishedReports;
            panel->OnSearchFinished();
        });
    }
    // The order matters: the broker's thread must have ended before the broker is deleted, and
    // events are pumped meanwhile because some may still be on their way to this frame, which
    // therefore goes last. The method hides wxWindow's own Close, so calls need the SearchFrame
    // type.
    void Close()
    {
        broker->Shutdown();
        EXPECT_TRUE(PumpUntil([this] { return broker->IsThreadEnded(); }));
        delete broker;
        wxTheApp->SetTopWindow(nullptr);
        Destroy();
    }

    qor::FindBroker* GetFindBroker() const override { return broker; }
    void CancelRemoteDownloads() override { ++cancelledDownloads; }
    ovFDOutput* GetDuplicatesOutput() override { return output; }
    void BeginSearch(SearchRequest& request) override
    {
        // Copied first, so the record shows the request as the panel filled it in, whatever the
        // search does with it afterwards.
        requests.push_back(request);
        broker->StartSearch(request);
    }
    void SetSearchRunning(bool isRunning) override { running = isRunning; }
    void ResetProgress(int range) override { progressRange = range; }
    void AdvanceProgress() override { ++ticks; }
    void HideProgressGauge() override { progressRange = 0; }
    void UpdateStatusText(const wxString& text, int field) override { status[field] = text; }
    void ShowReadyStatus() override { status[0] = "Ready"; }
    void ShowMessage(wxWindow*, const wxString& text) override { messages.push_back(text); }
    bool IsSearchRunning() const override { return running; }
    qor::NetManager* GetNetManager() const override { return nullptr; }
    wxString GetExplorerFolder() override { return explorerFolder; }

    FDSetup* panel = nullptr;
    ovFDOutput* output = nullptr;
    qor::FindBroker* broker = nullptr;
    std::vector<SearchRequest> requests;
    std::vector<wxString> messages;
    std::map<int, wxString> status;
    wxString explorerFolder;
    bool running = false;
    int progressRange = 0;
    int ticks = 0;
    int cancelledDownloads = 0;
    int finishedReports = 0;
};

// Gives each test a frame of its own. The settings object is a member, so it exists before SetUp
// creates the panel and lasts until TearDown has closed the frame.
class DuplicatesPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new SearchFrame;
        panel = frame->panel;
        frame->Show();
    }
    void TearDown() override { frame->Close(); }

    template <class T>
    T* Find(int id) const
    {
        return dynamic_cast<T*>(panel->FindWindow(id));
    }
    wxCheckBox* Box(int id) const { return Find<wxCheckBox>(id); }
    void Click(int id, bool checked)
    {
        // SetValue sends no event, so the one a user's click would cause is built by hand.
        // ProcessEvent runs the handler before it returns, and the effects can be checked on the
        // next line.
        Box(id)->SetValue(checked);
        wxCommandEvent event(wxEVT_CHECKBOX, id);
        event.SetInt(checked ? 1 : 0);
        event.SetEventObject(Box(id));
        panel->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int id)
    {
        // Goes to the panel's handler directly and so works on a disabled button too; a test about
        // a disabled button has to check IsEnabled instead of pressing it.
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(panel->FindWindow(id));
        panel->GetEventHandler()->ProcessEvent(event);
    }
    wxString StartLabel() const { return panel->FindWindow(FDSetup::ID_START)->GetLabel(); }
    void AddPath(const std::string& path)
    {
        panel->GetSearchLocationList().AddPath(wxString::FromUTF8(path));
        panel->RefreshPathList();
    }
    bool WaitForFinish(int reports = 1)
    {
        // The reports are counted from the creation of the frame, so a second search in the same
        // test has to wait for 2; with the default the wait would be over at once.
        return PumpUntil([&] { return frame->finishedReports >= reports; });
    }

    TestSettings settings;
    SearchFrame* frame = nullptr;
    FDSetup* panel = nullptr;
};

TEST_F(DuplicatesPanel, FreshSettingsAndTheBoxesThatDependOnOthers)
{
    EXPECT_TRUE(Box(FDSetup::ID_NAME)->GetValue());
    EXPECT_TRUE(Box(FDSetup::ID_IGNORE_CASE)->IsEnabled());
    EXPECT_FALSE(Box(FDSetup::ID_IGNORE_CASE)->GetValue());
    EXPECT_FALSE(Box(FDSetup::ID_DATES)->GetValue());
    // Ticked but greyed: a kind of date keeps its choice while the dates criterion above it is
    // off.
    EXPECT_TRUE(Box(FDSetup::ID_CREATION_DATE)->GetValue());
    EXPECT_FALSE(Box(FDSetup::ID_CREATION_DATE)->IsEnabled());
    EXPECT_FALSE(Box(FDSetup::ID_MIN_SIZE)->IsEnabled());
    for (int id : {FDSetup::ID_IGNORE_ZERO_BYTE, FDSetup::ID_IGNORE_SYSTEM, FDSetup::ID_IGNORE_HIDDEN,
                   FDSetup::ID_IGNORE_RECYCLE_BIN, FDSetup::ID_IGNORE_WINDOWS, FDSetup::ID_SEARCH_SUBDIRECTORIES,
                   FDSetup::ID_IGNORE_HIDDEN_SUBDIRECTORIES})
        EXPECT_TRUE(Box(id)->GetValue()) << id;
    EXPECT_EQ(Find<wxTextCtrl>(FDSetup::ID_MIN_VALUE)->GetValue(), "0");
    EXPECT_EQ(Find<wxComboBox>(FDSetup::ID_MIN_UNIT)->GetValue(), "B");
    EXPECT_TRUE(panel->FindWindow(FDSetup::ID_START)->IsEnabled());
    EXPECT_TRUE(Find<wxRadioButton>(FDSetup::ID_FIND_DUPLICATES_MODE)->GetValue());

    // Name is the only criterion ticked at first, so taking it away leaves nothing to compare by
    // and Start is greyed; the dates then bring it back.
    Click(FDSetup::ID_NAME, false);
    EXPECT_FALSE(Box(FDSetup::ID_IGNORE_CASE)->IsEnabled());
    EXPECT_FALSE(panel->FindWindow(FDSetup::ID_START)->IsEnabled()) << "no criterion left";
    Click(FDSetup::ID_DATES, true);
    EXPECT_TRUE(panel->FindWindow(FDSetup::ID_START)->IsEnabled());
    EXPECT_TRUE(Box(FDSetup::ID_CREATION_DATE)->IsEnabled() && Box(FDSetup::ID_CREATION_DATE)->GetValue());
    // Two kinds of date are ticked, so it takes two clicks to empty the group. The second one
    // unticks the dates box as well, which in turn greys the kinds.
    Click(FDSetup::ID_CREATION_DATE, false);
    EXPECT_TRUE(Box(FDSetup::ID_DATES)->GetValue()) << "one kind is left";
    Click(FDSetup::ID_MODIFIED_DATE, false);
    EXPECT_FALSE(Box(FDSetup::ID_DATES)->GetValue()) << "no kind left";
    EXPECT_FALSE(Box(FDSetup::ID_MODIFIED_DATE)->IsEnabled());

    Click(FDSetup::ID_MIN_SIZE, true);
    Click(FDSetup::ID_SIZE, true);
    EXPECT_TRUE(Find<wxTextCtrl>(FDSetup::ID_MIN_VALUE)->IsEnabled());
    EXPECT_FALSE(Find<wxTextCtrl>(FDSetup::ID_MAX_VALUE)->IsEnabled()) << "its limit is off";

    Click(FDSetup::ID_SEARCH_SUBDIRECTORIES, false);
    // No start was pressed, so the click itself wrote this setting; the size and content criteria
    // are saved only when a search starts.
    EXPECT_FALSE(ovConfig::Get()->GetSearchSubdirectories()) << "written at once";
}

TEST_F(DuplicatesPanel, ThePathListEditsRemovesAndTakesTypedAddresses)
{
    std::vector<wxString> messages;
    // The sink is set for the whole class and refers to the local messages, so it is taken out
    // again at the end of the test.
    SearchPathListCtrl::SetMessageSink([&](const wxString& text, bool) { messages.push_back(text); });
    TempDir dir;
    for (const char* name : {"first", "second", "edited"})
        dir.WriteFile(std::string(name) + "/file", "x");
    const wxString first = wxString::FromUTF8(dir / "first");
    const wxString second = wxString::FromUTF8(dir / "second");
    const wxString edited = wxString::FromUTF8(dir / "edited");
    SearchLocationList& locations = panel->GetSearchLocationList();
    locations.Reset();
    AddPath(first.utf8_string());
    AddPath(second.utf8_string());
    auto* list = dynamic_cast<wxListCtrl*>(panel->GetPathList());
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0), second) << "newest first";

    // An edited label replaces the row's path; the edit itself is refused,
    // the row showing what the list holds.
    wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, FDSetup::ID_PATH_LIST);
    // Both halves of a label edit are sent by hand: the begin event names the row, and the end
    // event carries the new text in its item.
    begin.SetIndex(0);
    list->GetEventHandler()->ProcessEvent(begin);
    EXPECT_TRUE(begin.IsAllowed());
    wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, FDSetup::ID_PATH_LIST);
    end.SetIndex(0);
    wxListItem label;
    label.SetText(edited);
    end.SetItem(label);
    list->GetEventHandler()->ProcessEvent(end);
    EXPECT_FALSE(end.IsAllowed());
    ASSERT_EQ(locations.GetPaths().size(), 2u);
    EXPECT_EQ(locations.GetPath(0), edited);
    EXPECT_EQ(list->GetItemText(0), edited);

    // Delete removes the selected row.
    list->SetItemState(0, 0, wxLIST_STATE_SELECTED);
    // The selection moves from row 0 to row 1, which holds the first path, so the key has to act
    // on the selection and not on the top row.
    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    list->GetEventHandler()->ProcessEvent(key);
    ASSERT_EQ(locations.GetPaths().size(), 1u);
    EXPECT_EQ(locations.GetPath(0), edited);
    EXPECT_EQ(list->GetItemCount(), 1);

    // The menu's two entries; the max unit list's choice shares the number
    // of "Remove selected" and removes nothing.
    AddPath(first.utf8_string());
    // Only the event type tells this from the menu command, so the panel has to tell them apart by
    // type and not just by number.
    wxCommandEvent unit(wxEVT_COMBOBOX, FDSetup::ID_MAX_UNIT);
    panel->GetEventHandler()->ProcessEvent(unit);
    EXPECT_EQ(locations.GetPaths().size(), 2u);
    wxCommandEvent removeSelected(wxEVT_MENU, FDSetup::ID_REMOVE_SELECTED);
    panel->GetEventHandler()->ProcessEvent(removeSelected);
    ASSERT_EQ(locations.GetPaths().size(), 1u) << "the row just added was selected";
    EXPECT_EQ(locations.GetPath(0), edited);
    wxCommandEvent removeAll(wxEVT_MENU, FDSetup::ID_REMOVE_ALL);
    panel->GetEventHandler()->ProcessEvent(removeAll);
    EXPECT_TRUE(locations.GetPaths().empty());
    EXPECT_EQ(list->GetItemCount(), 0);

    // A typed address goes to the account that serves it; without one it
    // is refused with its message and the entry keeps the text.
    // The entry's box shares the number of its outline.
    auto* entry = Find<qorThemes::qorComboBox>(FDSetup::ID_PATH_ENTRY);
    ASSERT_NE(entry, nullptr);
    // ChangeValue sets the text without a change event, so the Enter event below is what sets off
    // the check.
    entry->ChangeValue("sftp://127.0.0.1/data");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, entry->GetId());
    enter.SetEventObject(entry);
    entry->GetEventHandler()->ProcessEvent(enter);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].Contains("127.0.0.1"));
    EXPECT_TRUE(locations.GetPaths().empty());
    EXPECT_EQ(entry->GetValue(), "sftp://127.0.0.1/data");
    SearchPathListCtrl::SetMessageSink({});
}

TEST_F(DuplicatesPanel, SizeFieldsTakeDigitsOnly)
{
    auto* field = Find<wxTextCtrl>(FDSetup::ID_MIN_VALUE);
    auto* unit = Find<wxComboBox>(FDSetup::ID_MIN_UNIT);
    field->SetValue("12");
    field->SetValue("1.5");
    EXPECT_EQ(field->GetValue(), "12") << "no fraction of a byte";
    // Selecting in code sends no event, so the field has to look up the unit when its text
    // changes: the 1.5 that was refused for bytes now passes.
    unit->SetStringSelection("KB");
    field->SetValue("1.5");
    EXPECT_EQ(field->GetValue(), "1.5");
    // A second point is refused like a letter, and the 1.5 before it comes back. An empty field is
    // let through while typing; the next test shows it being caught at the start.
    field->SetValue("1.5.");
    EXPECT_EQ(field->GetValue(), "1.5");
    field->SetValue("x");
    EXPECT_EQ(field->GetValue(), "1.5");
    field->SetValue("");
    EXPECT_EQ(field->GetValue(), "");
}

TEST_F(DuplicatesPanel, RefusedStartsSaveNothing)
{
    // The empty maximum is wrong from the outset, but without a path the first press reports only
    // the path: the checks run in that order and stop at the first failure.
    Click(FDSetup::ID_SIZE, true);
    Click(FDSetup::ID_MAX_SIZE, true);
    Find<wxTextCtrl>(FDSetup::ID_MAX_VALUE)->SetValue("");
    Press(FDSetup::ID_START);
    // With a path in the list the next press gets as far as the size fields. The temporary folder
    // lives only to the end of this statement, which is enough because no search begins.
    AddPath(TempDir().Path());
    Press(FDSetup::ID_START);
    Click(FDSetup::ID_MIN_SIZE, true);
    Find<wxComboBox>(FDSetup::ID_MIN_UNIT)->SetStringSelection("KB");
    Find<wxComboBox>(FDSetup::ID_MAX_UNIT)->SetStringSelection("KB");
    // Both numbers are valid by themselves and the units are equal, so it is the comparison of 2
    // KB with 1 KB that stops the third press.
    Find<wxTextCtrl>(FDSetup::ID_MIN_VALUE)->SetValue("2");
    Find<wxTextCtrl>(FDSetup::ID_MAX_VALUE)->SetValue("1");
    Press(FDSetup::ID_START);
    EXPECT_EQ(frame->messages, (std::vector<wxString>{"Please specify folder path to search.",
                                                      "Please insert a valid positive decimal number in size criteria option.",
                                                      "Min File Size value should be less than Max File Size value."}));
    EXPECT_TRUE(frame->requests.empty());
    EXPECT_EQ(StartLabel(), "&Start");
    EXPECT_FALSE(ovConfig::Get()->GetSizeCriteria()) << "nothing saved";
}

// The fixture tree of the engine's tests: two files of one name, three of
// one content, a lone file.
void WriteTree(const TempDir& dir)
{
    // By name only the two x.txt files match, by content only p1, p2 and p3, so a result shows
    // which criterion was used. The texts "one" and "two" are both three bytes long, so equal size
    // must not pass for equal content.
    dir.WriteFile("A/x.txt", "one");
    dir.WriteFile("B/x.txt", "two");
    dir.WriteFile("p1", "content P");
    dir.WriteFile("C/p2", "content P");
    dir.WriteFile("C/p3", "content P");
    dir.WriteFile("lone", "alone");
}

TEST_F(DuplicatesPanel, StartRunsTheFinderAndTheWindowListsItsGroups)
{
    TempDir dir;
    WriteTree(dir);
    AddPath(dir.Path());
    Click(FDSetup::ID_CONTENT, true);
    Click(FDSetup::ID_NAME, false);
    Press(FDSetup::ID_START);
    ASSERT_EQ(frame->requests.size(), 1u);
    EXPECT_EQ(frame->requests[0].Kind, SRK_FIND_DUPLICATES);
    EXPECT_TRUE(frame->requests[0].Duplicates.CompareContent);
    EXPECT_EQ(frame->requests[0].Duplicates.Paths[0], dir.WxPath());
    // The finder may be done already, but its report waits until events are pumped, so the panel
    // must look busy up to WaitForFinish.
    EXPECT_EQ(StartLabel(), "&Pause");
    EXPECT_TRUE(panel->IsTimerRunning());
    EXPECT_TRUE(frame->running);
    EXPECT_EQ(frame->progressRange, 100);
    EXPECT_FALSE(Box(FDSetup::ID_CONTENT)->IsEnabled());
    EXPECT_FALSE(panel->GetPathList()->IsEnabled());
    for (const int adds : {FDSetup::ID_ADD_FOLDER, FDSetup::ID_ADD_REMOTE, FDSetup::ID_PATH_ENTRY})
        EXPECT_FALSE(panel->FindWindow(adds)->IsEnabled()) << adds << ": no paths are added while it runs";
    EXPECT_TRUE(ovConfig::Get()->GetContentCriteria()) << "saved at start";

    ASSERT_TRUE(WaitForFinish());
    EXPECT_EQ(StartLabel(), "&Start");
    EXPECT_FALSE(panel->IsTimerRunning()) << "stopped once the search has ended";
    EXPECT_FALSE(frame->running);
    EXPECT_TRUE(panel->GetPathList()->IsEnabled());
    EXPECT_TRUE(Box(FDSetup::ID_CONTENT)->IsEnabled());
    for (const int adds : {FDSetup::ID_ADD_FOLDER, FDSetup::ID_ADD_REMOTE, FDSetup::ID_PATH_ENTRY})
        EXPECT_TRUE(panel->FindWindow(adds)->IsEnabled()) << adds;
    // Counts the files in the groups, not the groups: the single group here holds three.
    EXPECT_EQ(frame->status[1], "Results found: 3");

    ovFDOutput* output = frame->output;
    ASSERT_EQ(output->GetGroupCount(), 1u);
    // Compared as a set with the temporary folder cut off, so the test does not depend on the
    // order within the group or on the folder's name.
    std::set<wxString> rows;
    for (long row = 0; row < 3; ++row)
        rows.insert(output->GetRowPath(row).Mid(dir.WxPath().length()));
    EXPECT_EQ(rows, (std::set<wxString>{"/p1", "/C/p2", "/C/p3"}));

    fdListCtrlVirtual* list = output->GetList();
    for (int column = 0; column < kDuplicateColumnCount; ++column) {
        wxListEvent click(wxEVT_LIST_COL_CLICK, list->GetId());
        click.m_col = column;
        list->GetEventHandler()->ProcessEvent(click);
        EXPECT_EQ(output->GetArrowColumn(), column);
        EXPECT_EQ(list->GetModel().GetSortColumn(), column);
    }
    // The loop has sorted by this column once, so a further click turns the direction round. The
    // folder C now comes before the root, which puts p2 and p3 in rows 0 and 1 and p1 in row 2.
    wxListEvent byFolder(wxEVT_LIST_COL_CLICK, list->GetId());
    byFolder.m_col = ColFolder;
    list->GetEventHandler()->ProcessEvent(byFolder);
    EXPECT_EQ(list->GetItemText(2, ColName), "p1") << "folders descending this time: the root last";

    // Called directly, since Start and Pause share one button and a press now would begin a new
    // search.
    panel->OnPause();
    EXPECT_EQ(StartLabel(), "&Start") << "a pause after the end does nothing";

    Click(FDSetup::ID_CONTENT, false);
    Click(FDSetup::ID_NAME, true);
    Press(FDSetup::ID_START);
    ASSERT_TRUE(WaitForFinish(2));
    // Only the x.txt pair matches by name, so one group of two rows also shows that the three rows
    // of the first search are gone.
    EXPECT_EQ(output->GetGroupCount(), 1u) << "the window was cleared";
    EXPECT_EQ(output->GetRowCount(), 2u);
    EXPECT_EQ(list->GetItemText(0, ColFolder), dir.WxPath() + "/A/");
    EXPECT_EQ(list->GetItemText(1, ColFolder), dir.WxPath() + "/B/");
}

TEST_F(DuplicatesPanel, AfterCancelStartWaitsForTheFinishedReport)
{
    TempDir dir;
    dir.WriteFile("lone", "alone");
    AddPath(dir.Path());
    Press(FDSetup::ID_START);
    Press(FDSetup::ID_CANCEL);  // before any event is handled, so before the report
    // Cancel frees the criteria and the mode buttons at once, but Start and the path list stay
    // greyed until the finished report, since the search may still be winding down.
    EXPECT_EQ(StartLabel(), "&Start");
    EXPECT_FALSE(panel->FindWindow(FDSetup::ID_START)->IsEnabled()) << "no second search before the report";
    EXPECT_FALSE(panel->FindWindow(FDSetup::ID_CANCEL)->IsEnabled());
    EXPECT_FALSE(panel->GetPathList()->IsEnabled());
    EXPECT_TRUE(Find<wxRadioButton>(FDSetup::ID_FIND_FILES_MODE)->IsEnabled());
    EXPECT_TRUE(Box(FDSetup::ID_NAME)->IsEnabled());
    EXPECT_EQ(frame->cancelledDownloads, 1);
    ASSERT_TRUE(WaitForFinish());
    EXPECT_TRUE(panel->FindWindow(FDSetup::ID_START)->IsEnabled());
    EXPECT_TRUE(panel->GetPathList()->IsEnabled());
    EXPECT_EQ(frame->status[1], "Results found: 0");
}

// The user picking a folder: notes where the picker opened and picks `pick`.
class PickingUser : public FolderPickerPrompts {
public:
    // Puts itself in place here and steps down in the destructor, so it answers the picker just as
    // long as it is in scope; a second one made meanwhile would take its place.
    explicit PickingUser(wxString pick) : m_pick(std::move(pick)) { SetFolderPickerPrompts(this); }
    ~PickingUser() override { SetFolderPickerPrompts(nullptr); }
    bool ChooseFolder(wxWindow*, const wxString&, const wxString& initialFolder, wxString& chosen) override
    {
        openedAt.push_back(initialFolder);
        chosen = m_pick;
        return true;
    }
    void ShowMessage(wxWindow*, const wxString&, const wxString&, long) override {}

    std::vector<wxString> openedAt;

private:
    wxString m_pick;
};

TEST_F(DuplicatesPanel, AddFolderOpensAtTheExplorersFolder)
{
    TempDir dir;
    dir.WriteFile("shown/file", "x");
    dir.WriteFile("picked/file", "x");
    frame->explorerFolder = wxString::FromUTF8(dir / "shown");
    // The shown and the picked folder differ on purpose: one is where the picker opens, the other
    // is what ends up in the list.
    PickingUser user(wxString::FromUTF8(dir / "picked"));
    panel->GetSearchLocationList().Reset();
    Press(FDSetup::ID_ADD_FOLDER);
    EXPECT_EQ(user.openedAt, std::vector<wxString>{frame->explorerFolder});
    const wxArrayString& paths = panel->GetSearchLocationList().GetPaths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], wxString::FromUTF8(dir / "picked"));
}

// Adds nothing but a suite name of its own, by which the screenshots can be run or left out.
class ScreenshotFDSetup : public DuplicatesPanel {};

TEST_F(ScreenshotFDSetup, FDSetup)
{
    TempDir dir;
    WriteTree(dir);
    AddPath(dir.Path());
    frame->Layout();
    Press(FDSetup::ID_START);
    ASSERT_TRUE(WaitForFinish());
    // Taken after the report, so the pictures show the x.txt pair found by the default name
    // criterion and the controls enabled again.
    olvex::test::SaveScreenshot(frame, "FDSetup");
    olvex::test::SaveThemedScreenshots(frame, "FDSetup");
}

}  // namespace

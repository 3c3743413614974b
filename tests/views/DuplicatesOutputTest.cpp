/*
 * Drives the duplicates view as a real window in a real frame, from queued findings to the pixels
 * on the screen. Results are posted to the view as events and become rows only when the event loop
 * runs, so a test queues, pumps and then looks at the list. Clicks and menu choices are mostly
 * events sent straight to the handlers, while the theme tests capture the screen and measure
 * contrast. The host frame supplies the two things the view asks of its surroundings: whether a
 * search is running, and the network manager to register with.
 */
#include "views/ovFDOutput.h"

#include <atomic>
#include <functional>
#include <sstream>
#include <filesystem>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "FindWhat/DuplicateResultEvent.h"
#include "Net/manager/NetworkManager.h"
#include "tests/FindWhat/TestSettings.h"
#include "QORThemes/theme_library.h"
#include "QORThemes/themablecontrol.h"
#include "tests/support/Contrast.h"
#include "tests/support/EventPump.h"
#include "tests/support/PlacedWindow.h"
#include "tests/support/Screenshot.h"
#include "views/PreviewSetup.h"
#include "views/qorImagePreview.h"
#include "views/qorPreviewHandlerPanel.h"
#include "views/ovOutputHost.h"

namespace {

using olvex::test::PumpUntil;
using olvex::test::TestSettings;

// The network manager, noting who registers as a listener.
class ListenerNotingManager : public qor::NetworkManager {
public:
    ListenerNotingManager() : qor::NetworkManager(qor::NetManagerConfig()) {}
    void AddListener(wxEvtHandler* handler, const std::vector<int>& ids) override
    {
        // The call is noted and then passed on to the real manager, so registration still works as
        // it does outside the tests.
        Listeners.emplace_back(handler, ids);
        qor::NetworkManager::AddListener(handler, ids);
    }
    std::vector<std::pair<wxEvtHandler*, std::vector<int>>> Listeners;
};

// The main frame as the output views see it.
class HostFrame : public wxFrame, public ovOutputHost {
public:
    HostFrame() : wxFrame(nullptr, wxID_ANY, "Duplicates", wxDefaultPosition, wxSize(1000, 320)) {}
    bool IsSearchRunning() const override { return searchRunning; }
    // The interface asks for a modifiable manager from a const method, hence the cast; the manager
    // itself is a plain member and lives as long as the frame.
    qor::NetManager* GetNetManager() const override { return const_cast<ListenerNotingManager*>(&manager); }

    bool searchRunning = false;
    ListenerNotingManager manager;
};

// Both files get the same size and time, and creation date and attributes stay unset. Pairs built
// here can therefore differ only in path, group and the size passed in.
DuplicateFilePair Pair(const wxString& first, const wxString& second, std::uint64_t size = 10)
{
    DuplicateFilePair pair;
    pair.First.FullPath = first;
    pair.Second.FullPath = second;
    pair.First.Size = pair.Second.Size = size;
    pair.First.Modified = pair.Second.Modified = wxDateTime(static_cast<time_t>(1700000000));
    return pair;
}

// The pointers own nothing: output is a child of frame, and wxWidgets deletes children with their
// parent. The settings are a member, so they are in place before SetUp builds the view that reads
// them.
class DuplicatesOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new HostFrame;
        wxTheApp->SetTopWindow(frame);
        output = new ovFDOutput(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL | wxBORDER_NONE);
        // Clicks land where the rows are only once the frame stands where
        // the window manager puts it.
        ASSERT_TRUE(olvex::test::ShowPlaced(frame));
    }
    void TearDown() override
    {
        // The application must let go of the frame before it is destroyed. Destroy only schedules
        // the deletion of a top-level window, so the loop runs briefly to carry it out before the
        // next test starts.
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        olvex::test::PumpFor(std::chrono::milliseconds(10));
    }

    void Queue(const wxString& key, const DuplicateFilePair& pair) { qor::QueueDuplicateResult(output, key, pair); }
    // Queued results are still events at this point; rows can be expected only after the loop has
    // handled all that are pending.
    void Pump() { ASSERT_TRUE(PumpUntil([&] { return !wxTheApp->HasPendingEvents(); })); }
    // Sends the event a header click would cause and handles it before returning, so the new order
    // can be checked on the next line, without a mouse or a painted header.
    void ClickColumn(int column)
    {
        wxListEvent event(wxEVT_LIST_COL_CLICK, output->GetList()->GetId());
        event.m_col = column;
        event.SetEventObject(output->GetList());
        output->GetList()->GetEventHandler()->ProcessEvent(event);
    }
    // The header menu uses the column's index as the command id, so Menu(3) toggles column 3; the
    // preview has an id of its own.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        output->GetEventHandler()->ProcessEvent(event);
    }
    wxString Cell(long row, int column) { return output->GetList()->GetItemText(row, column); }

    TestSettings settings;
    HostFrame* frame = nullptr;
    ovFDOutput* output = nullptr;
};

TEST_F(DuplicatesOutput, FindingsFromAWorkerArriveInOrderOnTheMainThread)
{
    std::atomic<int> offMain{0};
    std::vector<wxString> arrived;
    // Bound after the window's own handler, so it runs first and passes on.
    output->Bind(EVT_DUPLICATE_RESULT, [&](qor::PayloadEvent& event) {
        if (!wxIsMainThread())
            ++offMain;
        arrived.push_back(wxString::Format("%zu", arrived.size()));
        // Without Skip the event would end here and the view's own handler would add no rows.
        event.Skip();
    });
    const int count = 200;
    std::thread worker([&] {
        for (int i = 0; i < count; ++i)
            Queue(wxString::Format("g%03d", i), Pair(wxString::Format("/a/%03d", i), wxString::Format("/b/%03d", i)));
    });
    // The worker has ended before the loop runs, so all 200 findings wait in the queue together
    // and must be handled by the main thread.
    worker.join();
    ASSERT_TRUE(PumpUntil([&] { return output->GetRowCount() == 2u * count; }));
    EXPECT_EQ(offMain.load(), 0);
    EXPECT_EQ(output->GetGroupCount(), static_cast<std::uint64_t>(count));
    EXPECT_EQ(output->GetList()->GetItemCount(), 2 * count);
    // Samples every 37th group. A pair takes two rows with the /a/ file first, so group 37 starts
    // at row 74, has the name 037 and the number 38, since groups count from 1.
    for (int i = 0; i < count; i += 37) {
        EXPECT_EQ(Cell(2 * i, ColName), wxString::Format("%03d", i)) << "in the order the worker queued them";
        EXPECT_EQ(Cell(2 * i, ColGroup), wxString::Format("%i", i + 1));
    }
}

TEST_F(DuplicatesOutput, CellsAndRowColours)
{
    frame->searchRunning = true;
    // In one folder the smaller name comes first, so a is row 0 and b row 1. The second pair
    // repeats b and adds only c as row 2, which makes three members.
    Queue("k", Pair("/x/b", "/x/a", 1536));
    Queue("k", Pair("/x/b", "/y/c", 1536));
    Pump();
    fdListCtrlVirtual* list = output->GetList();
    EXPECT_EQ(Cell(0, ColName), "a");
    EXPECT_EQ(Cell(0, ColFolder), "/x/");
    EXPECT_EQ(Cell(2, ColDups), "3");
    EXPECT_EQ(Cell(0, ColSize), "1.5 KB");
    EXPECT_EQ(Cell(0, ColModified), wxDateTime(static_cast<time_t>(1700000000)).Format("%c"));
    EXPECT_EQ(list->OnGetItemText(9, ColName), "");

    wxItemAttr* attr = list->OnGetItemAttr(0);
    ASSERT_NE(attr, nullptr);
    // No colour theme here: the desktop's black on the white and grey bands.
    EXPECT_EQ(attr->GetTextColour(), *wxBLACK);
    EXPECT_TRUE(attr->GetBackgroundColour() == *wxWHITE || attr->GetBackgroundColour() == wxColour(227, 227, 227))
        << attr->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX);
    EXPECT_TRUE(list->GetModel().GetRecord(0)->Flags & RowBandPending) << "given again after the search";
    // The model is changed directly, behind the view's back, so the attributes asked for next have
    // to follow the row's record. Row 1 is now removed and row 2 renamed.
    frame->searchRunning = false;
    list->GetModel().MarkRowRemoved(1);
    list->GetModel().RenameRow(2, "renamed");
    attr = list->OnGetItemAttr(1);
    EXPECT_EQ(attr->GetBackgroundColour(), wxColour(217, 217, 255)) << "the removed colours are not painted over";
    EXPECT_EQ(attr->GetTextColour(), wxColour(127, 124, 193));
    attr = list->OnGetItemAttr(2);
    EXPECT_EQ(attr->GetBackgroundColour(), wxColour(198, 230, 145));
    EXPECT_EQ(Cell(2, ColName), "renamed");
    // There are three rows; an index past them gives no attribute at all, not a default one.
    EXPECT_EQ(list->OnGetItemAttr(7), nullptr);

    list->GetModel().CheckRow(0);
    EXPECT_EQ(list->OnGetItemImage(0), fdListCtrlVirtual::kChecked);
    EXPECT_EQ(list->OnGetItemImage(1), fdListCtrlVirtual::kUnchecked);
}

TEST_F(DuplicatesOutput, ColumnClicksSortEveryColumnBothWays)
{
    Queue("k1", Pair("/b/x", "/a/y", 300));
    Queue("k2", Pair("/c/z", "/c/w", 100));
    Pump();
    // Each column is clicked twice, and the second click must bring another row to the top. With y
    // and x in the group of 300 bytes and w and z in that of 100, Name starts with w ascending and
    // z descending.
    for (int column = 0; column < kDuplicateColumnCount; ++column) {
        ClickColumn(column);
        EXPECT_EQ(output->GetArrowColumn(), column);
        const wxString first = Cell(0, ColName);
        ClickColumn(column);
        // Columns equal in every row keep the order.
        if (column != ColCreated && column != ColModified && column != ColDups && column != ColAttributes) {
            EXPECT_NE(Cell(0, ColName), first) << column;
        }
    }
    // Size has been clicked twice in the loop, so these two clicks ascend and then descend again,
    // which puts the 300-byte group on top.
    ClickColumn(ColSize);
    ClickColumn(ColSize);
    EXPECT_EQ(Cell(0, ColSize), "300 B");

    // The click is not lost during a search: the rows stay where they are, but the model already
    // notes Name as the column to sort by.
    frame->searchRunning = true;
    ClickColumn(ColName);
    EXPECT_EQ(Cell(0, ColSize), "300 B") << "no reordering while a search runs";
    EXPECT_EQ(output->GetList()->GetModel().GetSortColumn(), ColName);

    output->ClearResults();
    EXPECT_EQ(output->GetArrowColumn(), -1);
    EXPECT_EQ(output->GetList()->GetItemCount(), 0);
}

// The widths of the first and the last row of a picture that hold pixels
// `drawn` picks.
std::pair<int, int> EndRowWidths(const wxImage& image, const std::function<bool(int x, int y)>& drawn)
{
    // Rows without a drawn pixel are skipped, so the margins around a shape do not matter. A
    // triangle whose rows hold 1, 3 and 5 pixels gives {1, 5}, upside down {5, 1}. An empty
    // picture gives {0, 0}, which is why callers also check that the tip is greater than 0.
    std::vector<int> widths;
    for (int y = 0; y < image.GetHeight(); ++y) {
        int width = 0;
        for (int x = 0; x < image.GetWidth(); ++x)
            width += drawn(x, y);
        if (width > 0)
            widths.push_back(width);
    }
    return widths.empty() ? std::pair{0, 0} : std::pair{widths.front(), widths.back()};
}

std::pair<int, int> EndRowWidths(const wxBitmap& bitmap)
{
    const wxImage image = bitmap.ConvertToImage();
    // In the image list's bitmaps the arrow is whatever is not transparent, so its colour plays no
    // part here.
    return EndRowWidths(image, [&](int x, int y) { return !image.IsTransparent(x, y); });
}

// The program's themes for one test, as the program starts them; the theme
// current before comes back at the end.
class TestThemes {
public:
    // The library is one for the whole process. Only an object that found none creates it, and
    // only that one ends it again, so a library set up elsewhere survives the test.
    TestThemes() : m_own(qorThemes::ThemeLibrary::Get() == nullptr)
    {
        if (m_own) {
            qorThemes::ThemeLibrary::Init(2);
            qorThemes::ThemeLibrary::Get()->InitDefaultThemes("Slate");
        }
        m_before = qorThemes::ThemeLibrary::Get()->GetCurrentIterator();
    }
    ~TestThemes()
    {
        // The saved iterator points into the library, so it has to be put back before Done can end
        // that library.
        qorThemes::ThemeLibrary::Get()->SetCurrentIterator(m_before);
        if (m_own)
            qorThemes::ThemeLibrary::Done();
        qorThemes::ApplyThemeToAllControls();
    }
    TestThemes(const TestThemes&) = delete;
    // A copy would restore the theme and end the library a second time.
    TestThemes& operator=(const TestThemes&) = delete;

private:
    bool m_own;
    qorThemes::ThemeLibrary::iterator m_before;
};

// The sort marker as the header of `column` shows it, right of the column's
// title: the pair it makes with the header and the widths of its first and
// last rows.
struct ShownMarker {
    olvex::test::DrawnPair pair;
    int topWidth = 0;
    int bottomWidth = 0;
};

ShownMarker MarkerOnHeader(fdListCtrlVirtual* list, int column)
{
    wxWindow* header = list->GetHeaderWindow();
    const wxImage seen = olvex::test::CaptureOnScreen(header);
    // The column's left edge is the sum of the widths before it; a hidden column adds 0.
    int x = 0;
    for (int before = 0; before < column; ++before)
        x += list->GetColumnWidth(before);
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT);
    list->GetColumn(column, item);
    // In the toolkit's header font or the theme's list font.
    const int title = std::max(header->GetTextExtent(item.GetText()).x, list->GetTextExtent(item.GetText()).x);
    // The area starts 6 pixels after the title and ends 2 before the column's right edge. With a
    // width of 200 and a title of 40 at x = 0 it runs from 46 to 198. The wider of the two fonts
    // is used so that no letter is taken for the marker, and the cut with the picture keeps
    // GetSubImage inside it.
    const wxRect area = wxRect(x + title + 6, 0, list->GetColumnWidth(column) - title - 8, seen.GetHeight())
                            .Intersect(wxRect(seen.GetSize()));
    ShownMarker marker;
    if (area.IsEmpty())
        return marker;
    const wxImage part = seen.GetSubImage(area);
    marker.pair = olvex::test::DrawnPairIn(part, wxRect(part.GetSize()));
    // Only pixels of exactly the ink colour count; the blended ones along a smoothed edge would
    // make the tip look wider than it is.
    const wxColour ink = marker.pair.ink;
    std::tie(marker.topWidth, marker.bottomWidth) = EndRowWidths(part, [&](int px, int py) {
        return part.GetRed(px, py) == ink.Red() && part.GetGreen(px, py) == ink.Green() &&
               part.GetBlue(px, py) == ink.Blue();
    });
    return marker;
}

// The header's sort marker is an arrow: narrow at its tip, which points up
// for an ascending sort and down for a descending one.
TEST_F(DuplicatesOutput, TheSortMarkersAreArrows)
{
    TestThemes themes;
    // The theme has to be chosen before the list is made, because the test is about arrows drawn
    // for a dark start. The view from SetUp came earlier and is replaced, and output then points
    // to the new one for all helpers.
    ASSERT_TRUE(olvex::test::SelectTheme("Titanium"));
    // The list made under a dark theme, as a program started in it makes it.
    output->Destroy();
    output = new ovFDOutput(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL | wxBORDER_NONE);
    wxImageList* images = output->GetList()->GetImageList(wxIMAGE_LIST_SMALL);
    ASSERT_NE(images, nullptr);
    const auto [upTop, upBottom] = EndRowWidths(images->GetBitmap(fdListCtrlVirtual::kArrowUp));
    EXPECT_GT(upTop, 0);
    EXPECT_GE(upBottom, 3 * upTop) << "ascending: the tip at the top";
    const auto [downTop, downBottom] = EndRowWidths(images->GetBitmap(fdListCtrlVirtual::kArrowDown));
    EXPECT_GT(downBottom, 0);
    EXPECT_GE(downTop, 3 * downBottom) << "descending: the tip at the bottom";

    // As the header shows it, in that theme and after a switch to the
    // desktop's colours: it stands out from the header as a drawn mark must
    // (3 : 1), its tip where the sort points.
    Queue("k1", Pair("/b/x", "/a/y", 300));
    Pump();
    // The order of the two cases matters: each click flips the direction, so the first sorts by
    // Name ascending and the second descending.
    for (const auto& [theme, ascending] : {std::pair{"Titanium", true}, std::pair{"Classic", false}}) {
        ASSERT_TRUE(olvex::test::SelectTheme(theme));
        ClickColumn(ColName);
        ShownMarker marker;
        // The header may be painted late, so it is captured again until the marker shows, for 5
        // seconds at most. The lambda leaves its last capture in marker, and the checks below use
        // that one.
        olvex::test::PumpWindowsUntil(
            [&] { return (marker = MarkerOnHeader(output->GetList(), ColName)).pair.Ratio() >= 3; }, 5000);
        olvex::test::SaveScreenshot(output, wxString("ovFDOutput-sorted-") + theme);
        EXPECT_GE(marker.pair.Ratio(), 3) << theme << ": " << marker.pair.ink.GetAsString(wxC2S_HTML_SYNTAX)
                                          << " on " << marker.pair.background.GetAsString(wxC2S_HTML_SYNTAX);
        // Ascending has the tip in the first row of the arrow, descending in the last. A tip of 2
        // pixels needs a base of at least 6.
        const int tip = ascending ? marker.topWidth : marker.bottomWidth;
        const int base = ascending ? marker.bottomWidth : marker.topWidth;
        EXPECT_GT(tip, 0) << theme;
        EXPECT_GE(base, 3 * tip) << theme << (ascending ? ": the tip at the top" : ": the tip at the bottom");
    }
}

TEST_F(DuplicatesOutput, HeaderMenuHidesColumnsAndKeepsTheSetting)
{
    fdListCtrlVirtual* list = output->GetList();
    Menu(3);
    EXPECT_FALSE(output->IsColumnShown(3));
    EXPECT_EQ(list->GetColumnWidth(3), 0);
    EXPECT_FALSE(ovConfig::Get()->GetFDHeaderDups());
    Menu(0);
    EXPECT_EQ(list->GetColumnWidth(0), DuplicateColumnStates::kCheckBoxWidth);
    wxArrayShort columns;
    // Columns 0 and 3 are hidden by now, yet all eight are offered for printing, in their usual
    // order.
    output->GetPrintColumns(columns);
    EXPECT_EQ(columns.size(), 8u);
    EXPECT_EQ(columns[0], 0);
    EXPECT_EQ(columns[1], 1);
    Menu(3);
    EXPECT_EQ(list->GetColumnWidth(3), 150) << "the width it had";
    Menu(42);  // not a column: ignored

    // Name is still hidden here, shrunk to its check box, so the handler must veto the drag.
    wxListEvent drag(wxEVT_LIST_COL_BEGIN_DRAG, list->GetId());
    drag.m_col = 0;
    list->GetEventHandler()->ProcessEvent(drag);
    EXPECT_FALSE(drag.IsAllowed()) << "a hidden column is not resized";

    // Setting the width saves nothing by itself; the end of the drag is what writes it to the
    // settings.
    list->SetColumnWidth(4, 123);
    wxListEvent end(wxEVT_LIST_COL_END_DRAG, list->GetId());
    end.m_col = 4;
    list->GetEventHandler()->ProcessEvent(end);
    EXPECT_EQ(ovConfig::Get()->GetFDHeaderSizeWidth(), 123);
}

TEST_F(DuplicatesOutput, PreviewToggleAndSelection)
{
    olvex::test::TempDir dir;
    dir.WriteFile("x/a.txt", "text");
    dir.WriteFile("x/b.txt", "text");
    // b.txt is queued first but a.txt sorts before it in the same folder, so row 1 is b.txt.
    Queue("k", Pair(wxString::FromUTF8(dir / "x/b.txt"), wxString::FromUTF8(dir / "x/a.txt")));
    Pump();
    ASSERT_TRUE(output->GetSplitter()->IsSplit());
    EXPECT_EQ(output->GetRowPath(1), wxString::FromUTF8(dir / "x/b.txt"));
    wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, output->GetList()->GetId());
    selected.m_itemIndex = 1;
    output->GetList()->GetEventHandler()->ProcessEvent(selected);
    EXPECT_TRUE(output->GetPreview()->GetHandlerPanel()->HasPreview()) << "the selected file is previewed";

    Menu(ovFDOutput::kTogglePreview);
    EXPECT_FALSE(output->GetSplitter()->IsSplit());
    EXPECT_FALSE(ovConfig::Get()->GetFDOutputShowPreviewPane());
    EXPECT_FALSE(output->GetPreview()->GetHandlerPanel()->HasPreview()) << "cleared when hidden";
    // The same selection as before is sent again: only the hidden pane makes the difference, so
    // the preview has to stay empty.
    output->GetList()->GetEventHandler()->ProcessEvent(selected);
    EXPECT_FALSE(output->GetPreview()->GetHandlerPanel()->HasPreview()) << "nothing while the preview is hidden";
    Menu(ovFDOutput::kTogglePreview);
    EXPECT_TRUE(ovConfig::Get()->GetFDOutputShowPreviewPane());
}

TEST_F(DuplicatesOutput, SelectedRowsShowTheirTextPictureOrTheTooLargeMessage)
{
    olvex::test::TempDir dir;
    wxImage picture(60, 30);
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(dir / "p1.png"), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(picture.SaveFile(wxString::FromUTF8(dir / "p2.png"), wxBITMAP_TYPE_PNG));
    dir.WriteFile("t1.txt", "same words\n");
    dir.WriteFile("t2.txt", "same words\n");
    // One byte past the limit is the smallest size that must be refused. Resizing extends the file
    // without writing its contents from here.
    for (const char* name : {"big1.txt", "big2.txt"})
        std::filesystem::resize_file(dir.WriteFile(name, "x"), kPreviewStreamLimit + 1);
    Queue("a", Pair(wxString::FromUTF8(dir / "t1.txt"), wxString::FromUTF8(dir / "t2.txt")));
    Queue("b", Pair(wxString::FromUTF8(dir / "p1.png"), wxString::FromUTF8(dir / "p2.png")));
    Queue("c", Pair(wxString::FromUTF8(dir / "big1.txt"), wxString::FromUTF8(dir / "big2.txt")));
    Pump();
    // Each group fills two rows, so 0, 2 and 4 are the first rows of the text, the picture and the
    // oversized files.
    const struct {
        long row;
        PreviewMode mode;
    } cases[] = {{0, PreviewHandler}, {2, PreviewImage}, {4, PreviewTooLarge}};
    for (const auto& c : cases) {
        wxListEvent selected(wxEVT_LIST_ITEM_SELECTED, output->GetList()->GetId());
        selected.m_itemIndex = c.row;
        output->GetList()->GetEventHandler()->ProcessEvent(selected);
        EXPECT_EQ(output->GetPreview()->GetMode(), c.mode) << output->GetRowPath(c.row);
    }
    // The picture was shown one step earlier, so this proves that the message replaces it and does
    // not just appear beside it.
    EXPECT_FALSE(output->GetPreview()->GetImagePreview()->IsShown());
}

TEST_F(DuplicatesOutput, ClickOnTheCheckBoxTogglesLiveRowsOnly)
{
    Queue("k", Pair("/x/b", "/x/a"));
    Pump();
    fdListCtrlVirtual* list = output->GetList();
    // Until the list has been laid out, a row has no usable rectangle and the click would miss it.
    ASSERT_TRUE(PumpUntil([&] {
        wxRect rect;
        return list->GetItemRect(0, rect) && rect.height > 0;
    }));
    auto click = [&](long row) {
        wxRect rect;
        list->GetItemRect(row, rect);
        wxMouseEvent event(wxEVT_LEFT_DOWN);
        // The check box stands at the row's left end. The list's rectangles
        // count from its top; the row window starts below the header.
        const wxPoint centre = rect.GetPosition() + wxPoint(8, rect.height / 2);
        // The point goes from the list to the screen and from there to the row window, which takes
        // the header's height out of it. The event goes to the row window, too, as a real click on
        // a row would.
        event.SetPosition(list->GetRowWindow()->ScreenToClient(list->ClientToScreen(centre)));
        event.SetEventObject(list->GetRowWindow());
        list->GetRowWindow()->GetEventHandler()->ProcessEvent(event);
    };
    click(0);
    EXPECT_TRUE(list->GetModel().GetRecord(0)->Flags & RowChecked);
    EXPECT_TRUE(list->GetItemState(0, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED);
    EXPECT_TRUE(output->HasSelectedLiveRow());
    click(0);
    EXPECT_FALSE(list->GetModel().GetRecord(0)->Flags & RowChecked);
    // Row 1 is unchecked when it is removed, so a click that still toggled would set the flag.
    list->GetModel().MarkRowRemoved(1);
    click(1);
    EXPECT_FALSE(list->GetModel().GetRecord(1)->Flags & RowChecked) << "a removed row's box does nothing";
}

TEST_F(DuplicatesOutput, RegistersWithTheNetworkManagerOnceCreated)
{
    ASSERT_EQ(frame->manager.Listeners.size(), 1u);
    EXPECT_EQ(frame->manager.Listeners[0].first, output);
    EXPECT_EQ(frame->manager.Listeners[0].second, (std::vector<int>{13007, 13012}));
    ovFDOutput unmade;  // by class name: no window, no registration
    EXPECT_EQ(frame->manager.Listeners.size(), 1u);
}

TEST(DuplicatesOutputAlone, WithoutAMainFrameNothingIsRegistered)
{
    // A plain wxFrame is no ovOutputHost, so the view finds neither a search state nor a manager
    // and still has to build its list with all columns.
    TestSettings settings;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "alone");
    auto* output = new ovFDOutput(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL);
    EXPECT_EQ(output->GetList()->GetColumnCount(), kDuplicateColumnCount);
    frame->Destroy();
}

TEST(DuplicatesOutputAlone, ColumnsHiddenInTheSettingsStartHidden)
{
    TestSettings settings;
    ovConfig* config = ovConfig::Get();
    // The settings have to be changed before the view is made, since it is its construction that
    // is tested. With all eight columns off, even Name gets no width for its check box.
    config->SetFDHeaderName(false);
    config->SetFDHeaderPath(false);
    config->SetFDHeaderGroup(false);
    config->SetFDHeaderDups(false);
    config->SetFDHeaderSize(false);
    config->SetFDHeaderDateCreated(false);
    config->SetFDHeaderDateModified(false);
    config->SetFDHeaderPermission(false);
    config->SetFDOutputShowPreviewPane(false);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "hidden");
    auto* output = new ovFDOutput(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300), wxTAB_TRAVERSAL);
    EXPECT_EQ(output->GetHiddenColumnCount(), 8);
    EXPECT_EQ(output->GetList()->GetColumnWidth(0), 0);
    EXPECT_FALSE(output->GetSplitter()->IsSplit());
    // The text starts filled so that the empty result cannot simply be what was passed in.
    wxString text = "old";
    EXPECT_EQ(output->GetAllText(text), "");
    frame->Destroy();
}

// The rows of three groups in every theme: the text drawn on each band, and
// on a selected row, stands out from its background as much as body text
// must, or, where a theme's own list colours stand out less, as much as they
// do; no row is left undrawn.
class DuplicateRowsInThemes : public DuplicatesOutput {
protected:
    // Three groups give six rows in alternating bands, so both band colours are on the screen. The
    // sizer stretches the view over the frame, and the themes object puts the old theme back even
    // if an ASSERT leaves the loop early.
    void ForEachTheme(const std::function<void(const std::string&)>& check)
    {
        for (int group = 0; group < 3; ++group)
            Queue(wxString::Format("g%d", group),
                  Pair(wxString::Format("/first/file%d.txt", group), wxString::Format("/second/file%d.txt", group)));
        Pump();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(output, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Layout();
        TestThemes themes;
        auto& library = *qorThemes::ThemeLibrary::Get();
        for (auto entry = library.begin(); entry != library.end(); ++entry) {
            ASSERT_TRUE(olvex::test::SelectTheme((*entry)->name));
            // Refresh only asks for a repaint, which happens when the loop runs; the check
            // therefore has to pump before it can judge the colours.
            output->GetList()->Refresh();
            check((*entry)->name);
        }
    }

    // What fails to read on the screen now: one line per row.
    std::string UnreadRows(const std::string& when)
    {
        fdListCtrlVirtual* list = output->GetList();
        const auto colour = [](const qorThemes::Color& c) { return wxColour(c.red, c.green, c.blue); };
        const wxImage seen = olvex::test::CaptureOnScreen(list);
        // Row rectangles are relative to the list's client area while the picture starts at the
        // list's corner on the screen. Going through screen coordinates and subtracting this
        // origin turns one into the other.
        const wxPoint origin = list->GetScreenRect().GetPosition();
        const auto& theme = list->GetListProperty();
        std::ostringstream unread;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            wxRect rect;
            if (!list->GetItemRect(row, rect)) {
                unread << when << ", row " << row << ": no place\n";
                continue;
            }
            // The name column, clear of the check box.
            rect.SetPosition(list->ClientToScreen(rect.GetPosition()) - origin);
            rect.x += 20;
            rect.width = std::min(rect.width - 20, list->GetColumnWidth(ColName) - 20);
            // The theme's own contrast depends on whether the row is selected, since a selected
            // row is painted in the highlight pair.
            const bool selected = list->GetItemState(row, wxLIST_STATE_SELECTED) != 0;
            // Under the desktop's colours a selected row is the desktop's.
            const double own =
                !selected ? olvex::test::ContrastRatio(colour(theme.text), colour(theme.background))
                : qorThemes::IsSystemColorThemeActive()
                    ? olvex::test::ContrastRatio(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT),
                                                 wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT))
                    : olvex::test::ContrastRatio(colour(theme.highlightText), colour(theme.highlightBackground));
            const olvex::test::DrawnPair drawn = olvex::test::DrawnPairIn(seen, rect);
            // The limit is 4.5 unless the theme offers less: with an own contrast of 7 the row
            // needs 4.5, as 0.85 * 7 is more, but with 4 it needs only 3.4.
            if (drawn.Ratio() < std::min(4.5, 0.85 * own))
                unread << when << ", row " << row << ": " << drawn.ink.GetAsString(wxC2S_HTML_SYNTAX) << " on "
                       << drawn.background.GetAsString(wxC2S_HTML_SYNTAX) << ", " << drawn.Ratio()
                       << "; the theme's own pair: " << own << "\n";
        }
        return unread.str();
    }

    // The rows read once the list has painted; a loaded machine paints late.
    void ExpectRowsRead(const std::string& when)
    {
        std::string unread;
        // Each try captures the list again and overwrites unread, so a failure after 8 seconds
        // reports the rows of the last try only. An EXPECT lets the remaining themes be checked as
        // well.
        olvex::test::PumpWindowsUntil([&] { return (unread = UnreadRows(when)).empty(); }, 8000);
        EXPECT_EQ(unread, "");
    }
};

TEST_F(DuplicateRowsInThemes, EveryRowReadsInEveryTheme)
{
    ForEachTheme([&](const std::string& theme) { ExpectRowsRead(theme); });
}

// A real click selects a row: it and the rows around it still read.
TEST_F(DuplicateRowsInThemes, EveryRowStillReadsAfterAClick)
{
    ForEachTheme([&](const std::string& theme) {
        fdListCtrlVirtual* list = output->GetList();
        wxRect second;
        list->GetItemRect(1, second);
        wxUIActionSimulator mouse;
        // 60 pixels in is past the check box at the row's left end, so the click selects the row
        // and does not check it.
        mouse.MouseMove(list->ClientToScreen(second.GetPosition() + wxPoint(60, second.height / 2)));
        mouse.MouseClick();
        ASSERT_TRUE(olvex::test::PumpWindowsUntil([&] { return list->GetSelectedItemCount() == 1; }, 5000)) << theme;
        ExpectRowsRead(theme + " after a click on row 1");
        // The selection is taken back for the next theme; if it stayed, the wait for one selected
        // row would be over before the click arrived.
        list->SetItemState(1, 0, wxLIST_STATE_SELECTED);
    });
}

// The same fixture under another suite name, so a gtest filter can run or leave out the
// screenshots separately.
class ScreenshotDuplicatesOutput : public DuplicatesOutput {};

TEST_F(ScreenshotDuplicatesOutput, ovFDOutput)
{
    Queue("<Name>report.txt", Pair("/home/user/docs/report.txt", "/home/user/backup/report.txt", 48213));
    Queue("<Name>report.txt", Pair("/home/user/docs/report.txt", "/media/usb/report.txt", 48213));
    Queue("<Name>photo.jpg", Pair("/home/user/pictures/photo.jpg", "/home/user/old/photo.jpg", 2400000));
    Pump();
    // One checked row and two groups, of three rows and two, put both check box states and both
    // bands into the picture.
    output->GetList()->GetModel().CheckRow(1);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(output, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();
    ClickColumn(ColGroup);
    olvex::test::SaveScreenshot(frame, "ovFDOutput");
    olvex::test::SaveThemedScreenshots(frame, "ovFDOutput");
}

}  // namespace

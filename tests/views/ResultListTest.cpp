/*
 * Runs a real name search over a few small files on disk, lets it fill a result store, and shows
 * that store in a result list. SearchTree must finish first, because the list takes its item count
 * from the store. The test then attaches the store, builds the row map, paints once off screen,
 * checks cells and selection, and saves a screenshot of the frame.
 */
#include <algorithm>
#include <set>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "tests/FindWhat/TestSettings.h"
#include "tests/search/SearchHarness.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/Screenshot.h"
#include "views/ovListCtrlVirtual.h"
#include "views/qortreelistmainwindow.h"

namespace olvex::test {
namespace {

// A result list over a store that a real name search of a small tree filled;
// the list joins the screenshots.
class ScreenshotResultList : public StoreFixture {
protected:
    void SearchTree()
    {
        // Three of the four names contain ".txt", which gives the three rows expected later. "some
        // text" is nine bytes long, hence "9 B" in the size column.
        for (const char* file : {"tree/alpha.txt", "tree/sub/beta.txt", "tree/sub/gamma.log", "tree/delta.txt"})
            dir.WriteFile(file, "some text");
        manager.AttachStore(&store);
        manager.RemotePathsReady = true;
        SearchCriteria criteria = NameSearch({dir / "tree"}, ".txt");
        criteria.ResultStoreName = store.GetName();
        manager.StartSearch(criteria);
        // Each pass asks for a transfer again, and the wait ends only once the search has stopped,
        // nothing is pending and the store is idle; counting rows earlier could miss some. A
        // failed ASSERT leaves just this helper, so the caller checks the count itself.
        ASSERT_TRUE(PumpUntil([&] {
            store.RequestTransfer();
            return !manager.IsSearching() && manager.GetPendingCount() == 0 && !store.IsStoreBusy();
        }));
    }

    TestSettings settings;
};

TEST_F(ScreenshotResultList, ResultListOfANameSearch)
{
    SearchTree();
    ASSERT_EQ(store.GetCount(), 3u);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Results", wxDefaultPosition, wxSize(900, 300));
    auto* list = new ovListCtrlVirtual(frame, 20005);
    list->AddResultColumns(false);
    list->SetDataStore(&store);
    list->GetView()->SetItemCount(store.GetCount());
    ASSERT_TRUE(list->RebuildRowMap());
    list->AdjustMyScrollbars();
    frame->Show();
    // The client area has its real size only after the window is laid out, and the bitmap below is
    // made from that size.
    PumpWindowsUntil([&] { return list->GetMainWindow()->GetRowsPerPage() > 3; }, 5000);

    wxBitmap bitmap(list->GetMainWindow()->GetClientSize());
    {
        wxMemoryDC dc(bitmap);
        list->GetMainWindow()->PaintRows(dc);
    }
    EXPECT_EQ(list->GetRowCount(), 3);
    // Collected in a set so that the check does not depend on the order in which the search found
    // the files.
    std::set<wxString> names;
    for (int row = 0; row < 3; ++row) {
        names.insert(list->GetCellText(row, RC_NAME));
        EXPECT_TRUE(list->GetCellText(row, RC_PATH).StartsWith(wxString::FromUTF8(dir.Path().c_str())));
        EXPECT_EQ(list->GetCellText(row, RC_SIZE), "9 B");
        EXPECT_EQ(list->GetCellText(row, RC_OCCURRENCES), "") << "a name search counts no occurrences";
    }
    EXPECT_EQ(names, (std::set<wxString>{"alpha.txt", "beta.txt", "delta.txt"}));

    list->SelectSingleRow(1);
    EXPECT_TRUE(list->IsRowSelected(1));
    EXPECT_TRUE(list->HasCurrentRow());
    EXPECT_FALSE(list->IsFirstRowCurrent());
    SaveScreenshot(frame, "ResultListOfANameSearch");
    frame->Destroy();
}

}  // namespace
}  // namespace olvex::test

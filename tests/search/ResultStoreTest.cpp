/*
 * Drives a search result store through its public calls and checks the rows, match lines, saved
 * files and events that come back. Transfers, sorts and queued saves run on the store's own
 * thread, so a test starts one, waits for the expected number of done events at the owner, and
 * then reads the outcome. These event counts run on through a test, which is why a wait names a
 * total. Later tests put the store on a tiny disk, take file rights away or cut its record files
 * short, to see what is kept and what the owner is told.
 */
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include "search/ResultsSortedDataStore.h"
#include "search/SearchEvent.h"
#include "search/StoreMemoryPlanner.h"
#include "tests/protocols/SmallDisk.h"
#include "tests/search/FullDiskMessage.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/EventPump.h"
#include "tests/support/WithoutFileRights.h"

namespace {

using namespace olvex::test;
using namespace std::chrono;

// Names are padded to seven digits so that name order equals row order, and the size equals the
// row number. Item 1234 is thus file0001234.txt with size 1234, and the sizes of the first n items
// add up to n * (n - 1) / 2, which the full-disk test relies on.
std::vector<SearchResultItem> ManyItems(int count)
{
    std::vector<SearchResultItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(MakeItem(wxString::Format("file%07d.txt", i), static_cast<std::uint64_t>(i)));
    return items;
}

// Adds the rows in batches of at most 10000, so a count of 300 makes one batch. A failed ASSERT
// leaves this helper, not the calling test.
void FillMany(qor::SearchResultDataStore& store, int count)
{
    for (int done = 0; done < count; done += 10000) {
        std::vector<SearchResultItem> items;
        for (int i = done; i < std::min(count, done + 10000); ++i)
            items.push_back(MakeItem(wxString::Format("file%07d.txt", i), static_cast<std::uint64_t>(i)));
        ASSERT_TRUE(store.AddItems(items));
    }
}

TEST_F(StoreFixture, TransfersMoveTheSearchQueueIntoTheStoreInBatches)
{
    SearchCriteria criteria;
    criteria.Flags = SCF_NAME_SEARCH;
    criteria.SearchMethod = SM_FOLDER_WALK;
    criteria.ResultStoreName = store.GetName();
    manager.AttachStore(&store);
    manager.PlanStoreMemory(criteria);
    EXPECT_EQ(qor::TransferBatchSize, 1000u);

    // The items go to the manager's queue and wait there until the store asks for them.
    manager.AddResults(ManyItems(2500));
    // One request moves one batch: the count goes 1000, 2000, 2500, and the third pass moves just
    // the 500 left. Waiting for event number `pass` keeps the count from being read while a batch
    // is still under way.
    for (int pass = 1; pass <= 3; ++pass) {
        store.RequestTransfer();
        ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_TRANSFER_DONE, pass));
        EXPECT_EQ(store.GetCount(), std::min(pass * 1000u, 2500u));
        EXPECT_FALSE(store.IsStoreBusy());
    }
    EXPECT_EQ(manager.GetPendingCount(), 0u);

    SearchResultItem item;
    ASSERT_TRUE(store.GetItem(1234, item));
    EXPECT_EQ(item.GetName(), "file0001234.txt");
    EXPECT_EQ(item.Size, 1234u);
    // Rows count from 0, so 2499 is the last one and 2500 is one past the end. Both ends of a
    // GetItems range are included: 2497 to 2499 gives three rows.
    EXPECT_FALSE(store.GetItem(2500, item));
    std::vector<SearchResultItem> items;
    ASSERT_TRUE(store.GetItems(2497, 2499, items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[2].GetName(), "file0002499.txt");
    EXPECT_FALSE(store.GetItems(2499, 2500, items)) << "a last row beyond the rows fails";
    std::vector<std::uint64_t> indices;
    EXPECT_TRUE(store.GetPrimaryIndices(2499, 2500, indices)) << "but primary indices of it succeed";
    EXPECT_TRUE(indices.empty());

    // Before any sort, a row's primary index is its own position. The sub-index kWholeRow marks an
    // entry for the row itself and not for one of its match lines.
    qor::RowIndex rowIndex;
    EXPECT_TRUE(store.FillRowIndex(rowIndex));
    ASSERT_EQ(rowIndex.size(), 2500u);
    EXPECT_EQ(rowIndex[7].PrimaryIndex, 7u);
    EXPECT_EQ(rowIndex[7].SubIndex, qor::kWholeRow);
}

// A varied set of rows with two summary rows among them, and the order a
// plain stable sort gives for each kind.
struct SortCase {
    std::vector<SearchResultItem> items;

    SortCase()
    {
        // Some names differ in case alone (beta and BETA, Alpha and alpha), so a comparison that
        // minds case would give another order.
        const char* names[] = {"beta", "Alpha", "alpha", "Gamma", "delta", "BETA", "epsilon", "a", "Zeta", "eta"};
        for (int i = 0; i < 40; ++i) {
            SearchResultItem item = MakeItem(names[i % 10]);
            // The row number at the end makes each path unique, so comparing paths is enough to
            // tell which row stands where.
            item.SetFullPath(wxString::Format("/%c/%s%d", 'a' + (i * 7) % 5, names[(i * 3) % 10], i));
            // The shift is 0, 12 or 24 bits, which spreads the sizes widely: row 0 has 0, row 1
            // has 4 << 12 = 16384 and row 8 has 10 << 24 = 167772160.
            item.Size = static_cast<std::uint64_t>((i * 37) % 11) << (i % 3 * 12);
            // Dates are in milliseconds. Created takes seven values a day apart and Accessed four
            // values a second apart, so many rows tie and show whether the sort is stable.
            // Modified falls by one second per row, so sorting it ascending turns the ordinary
            // rows around.
            item.Created = 1000000000000 + (i * 13 % 7) * 86400000LL;
            item.Modified = 1500000000000 - i * 1000LL;
            item.Accessed = 1600000000000 + (i % 4) * 1000LL;
            item.Attributes = (i * 5) % 3 == 0 ? 0x20 : (i % 2 ? 0x1 : 0x27);
            item.MatchCount = static_cast<std::uint64_t>(i % 6);
            item.Kind = i % 3 == 0 ? IK_LOCAL_FOLDER : IK_LOCAL_FILE;
            // With size 0 these two rows would come early in an ascending size sort if they were
            // treated like the others.
            if (i == 5 || i == 17) {
                item.Summary = item.Checked = item.Marked = 1;
                item.Size = 0;
            }
            items.push_back(item);
        }
    }

    // Gives the number that a numeric sort kind compares. Kinds come in ascending and descending
    // pairs, so kind / 2 picks the field: 8 and 9 both give the size. Times are cut to whole
    // seconds, so two times within the same second tie.
    static std::uint64_t Number(const SearchResultItem& item, int kind)
    {
        switch (kind / 2) {
        case 2: return item.MatchCount;
        case 4: return item.Size;
        case 5: return static_cast<std::uint64_t>(item.Created / 1000);
        case 6: return static_cast<std::uint64_t>(item.Modified / 1000);
        case 7: return static_cast<std::uint64_t>(item.Accessed / 1000);
        default: return item.Attributes;
        }
    }

    // Works on a copy, so each kind is sorted from the arrival order and not from the result of an
    // earlier call.
    std::vector<wxString> Expected(int kind) const
    {
        std::vector<SearchResultItem> sorted = items;
        // A descending kind swaps the comparison instead of reversing the result, so rows that
        // compare equal stay in arrival order in both directions.
        std::stable_sort(sorted.begin(), sorted.end(), [kind](const SearchResultItem& a, const SearchResultItem& b) {
            // Summary rows go last whatever the kind. Two of them must compare as equal to stay in
            // arrival order; without the second check their names or sizes would decide.
            if (a.Summary != b.Summary)
                return b.Summary != 0;
            if (a.Summary)
                return false;
            const int byName = a.GetName().CmpNoCase(b.GetName());
            const int byPath = a.GetFullPath().CmpNoCase(b.GetFullPath());
            switch (kind) {
            case qor::SK_TYPE_NAME_ASC:
            case qor::SK_TYPE_NAME_DESC:
                // Ascending puts folders before files and descending puts them after, while names
                // ascend within a kind in both. This is a valid ordering for the two kinds the
                // constructor uses; with two different kinds that are both not folders, the
                // descending form would put each before the other.
                if (a.Kind != b.Kind)
                    return (a.Kind == IK_LOCAL_FOLDER) == (kind == qor::SK_TYPE_NAME_ASC);
                return byName < 0;
            case qor::SK_NAME_ASC: return byName < 0;
            case qor::SK_NAME_DESC: return byName > 0;
            case qor::SK_PATH_ASC: return byPath < 0;
            case qor::SK_PATH_DESC: return byPath > 0;
            default:
                // Even kinds ascend and odd ones descend: kind 8 compares sizes with <, kind 9
                // with >.
                return kind % 2 == 0 ? Number(a, kind) < Number(b, kind) : Number(a, kind) > Number(b, kind);
            }
        });
        std::vector<wxString> paths;
        for (const SearchResultItem& item : sorted)
            paths.push_back(item.GetFullPath());
        return paths;
    }
};

TEST_F(StoreFixture, SortsEveryKindAsAStableReferenceSortDoes)
{
    const SortCase rows;
    Fill(rows.items);
    // The kinds run from 0 to 17 and each sort ends with one done event, so kind + 1 is the total
    // to wait for. The rows are not refilled in between: each sort starts from the order the
    // previous one left, yet ties must come out in arrival order.
    for (int kind = qor::SK_TYPE_NAME_ASC; kind <= qor::SK_ATTRIBUTES_DESC; ++kind) {
        store.Sort(kind);
        ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, kind + 1));
        EXPECT_EQ(RowPaths(), rows.Expected(kind)) << "sort kind " << kind;
    }
    EXPECT_EQ(owner.Count(qor::SEARCH_EVENT_SORT_STARTED), 18);
    // 18 is one past the last kind, and its done event is the 19th.
    store.Sort(18);
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, 19));
    std::vector<wxString> arrival;
    for (const SearchResultItem& item : rows.items)
        arrival.push_back(item.GetFullPath());
    EXPECT_EQ(RowPaths(), arrival) << "other kinds give the arrival order";
}

TEST_F(StoreFixture, SortEdgeCases)
{
    auto item = [](const char* name, int kind = IK_LOCAL_FILE, std::uint64_t size = 0) {
        SearchResultItem i = MakeItem(name, size);
        i.Kind = kind;
        return i;
    };
    SearchResultItem summary = item("Summary", IK_LOCAL_FILE, 0);
    summary.Summary = 1;
    SearchResultItem undated = item("undated");
    // This row has no valid creation time. It is alone in its case, which checks that the sort
    // still ends and keeps the row.
    undated.Created = kInvalidTime;
    SearchResultItem remote = item("r", IK_REMOTE_FILE);
    struct Case {
        int kind;
        std::vector<SearchResultItem> items;
        std::vector<const char*> names;
    };
    // The first two cases hold the same names in another arrival order: A and a tie, so the
    // earlier one comes first. The summary row has size 0 and still follows the row of size 100.
    // In the ascending type order the remote file r comes before the local files a and b, although
    // its name is later.
    const Case cases[] = {
        {qor::SK_NAME_ASC, {item("b"), item("A"), item("a")}, {"A", "a", "b"}},
        {qor::SK_NAME_ASC, {item("b"), item("a"), item("A")}, {"a", "A", "b"}},
        {qor::SK_NAME_DESC, {summary, item("a"), item("b")}, {"b", "a", "Summary"}},
        {qor::SK_SIZE_ASC, {summary, item("big", IK_LOCAL_FILE, 100)}, {"big", "Summary"}},
        {qor::SK_TYPE_NAME_ASC, {item("a"), item("z", IK_LOCAL_FOLDER)}, {"z", "a"}},
        {qor::SK_TYPE_NAME_DESC, {item("z", IK_LOCAL_FOLDER), item("a")}, {"a", "z"}},
        {qor::SK_TYPE_NAME_ASC, {item("b"), item("a")}, {"a", "b"}},
        {qor::SK_TYPE_NAME_ASC, {remote, item("b"), item("a")}, {"r", "a", "b"}},
        {qor::SK_CREATED_ASC, {undated}, {"undated"}},
    };
    int sorts = 0;
    for (const Case& c : cases) {
        // Each case starts with an empty store, but the recorded events add up over the cases,
        // hence the running number in the wait.
        store.ClearResults();
        Fill(c.items);
        store.Sort(c.kind);
        ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, ++sorts));
        std::vector<wxString> expected;
        for (const char* name : c.names)
            expected.push_back(wxString("/data/") + name);
        EXPECT_EQ(RowPaths(), expected) << "case " << sorts;
    }
}

// Two promises fix the order of the threads: the sort reports that it holds the rows, then stays
// there until the test releases it. The reads in between thus meet a sort in progress without
// relying on timing.
TEST_F(StoreFixture, RowsReadDuringASortFailInTimeWhileTheCountNeverWaits)
{
    constexpr int kRows = 300;
    FillMany(store, kRows);
    std::promise<void> holding;
    std::promise<void> release;
    bool heldUntilReleased = false;
    // The lambda runs inside the sort. Its future is shared because a plain future cannot be
    // copied along with the lambda. The limit of 60 seconds turns a deadlock into a failed check
    // of heldUntilReleased.
    store.SetSortHold([&, released = release.get_future().share()] {
        holding.set_value();
        // A count that waited for the sort would keep the release from coming.
        heldUntilReleased = released.wait_for(60s) == std::future_status::ready;
    });
    store.Sort(qor::SK_PATH_DESC);
    // Sort marks the operation as running before it returns, so the refusals below do not depend
    // on how far the store's thread has come.
    EXPECT_TRUE(store.IsOperationRunning());
    EXPECT_FALSE(store.AddItem(MakeItem("late"))) << "refused, not queued behind the sort";
    EXPECT_FALSE(store.UpdateItem(0, MakeItem("late")));

    // Without this wait the read below could come before the sort has taken the rows, and succeed.
    holding.get_future().wait();
    EXPECT_EQ(store.GetCount(), static_cast<std::uint64_t>(kRows));
    SearchResultItem item;
    EXPECT_FALSE(store.GetItem(kRows - 1, item)) << "the read gives up while the sort holds the rows";
    release.set_value();
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE));
    // The hold refers to locals of this test, and setting the same promise twice would throw, so
    // it is taken off before another sort could run it.
    store.SetSortHold(nullptr);
    EXPECT_TRUE(heldUntilReleased);
    EXPECT_FALSE(store.IsOperationRunning());
    SearchResultItem first;
    ASSERT_TRUE(store.GetItem(0, first));
    EXPECT_EQ(first.GetName(), wxString::Format("file%07d.txt", kRows - 1));
}

// Commands removed from the queue before they ran still end: their flags go
// down and their done events come, so the store keeps working.
TEST_F(StoreFixture, CancelledCommandsStillEnd)
{
    // A save of many rows keeps the thread busy while the commands behind it
    // are cancelled.
    FillMany(store, 10000);
    const std::string saved = dir / "all.txt";
    store.SaveResults(wxString::FromUTF8(saved), "", "", true, false, false);
    store.Sort(qor::SK_NAME_DESC);
    store.RequestTransfer();
    EXPECT_FALSE(store.IsStoreBusy()) << "a transfer waits for a pending sort";
    store.ClearPendingCommands();
    // If the done event did not come, IsOperationRunning would stay true and the store would go on
    // refusing new items.
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE));
    EXPECT_FALSE(store.IsOperationRunning());

    store.SaveResults(wxString::FromUTF8(saved), "", "", true, false, false);
    store.RequestTransfer();
    EXPECT_TRUE(store.IsStoreBusy());
    // This sort is refused and gives neither a started nor a done event, so the last sort of the
    // test brings the second done event, not the third.
    store.Sort(qor::SK_NAME_ASC);
    EXPECT_EQ(owner.Count(qor::SEARCH_EVENT_SORT_STARTED), 1) << "a sort waits for a pending transfer";
    store.ClearPendingCommands();
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_TRANSFER_DONE));
    EXPECT_FALSE(store.IsStoreBusy());

    store.Sort(qor::SK_SIZE_DESC);
    // Whether the abort finds the sort still waiting or already at work, its done event comes and
    // no row is lost.
    store.AbortOperation();
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SORT_DONE, 2));
    EXPECT_EQ(store.GetCount(), 10000u);
}

TEST_F(StoreFixture, ContentMatchesAreKeptPerRow)
{
    Fill({MakeItem("a.txt")});
    std::uint64_t n = 9;
    wxString text;
    std::vector<int> positions;
    EXPECT_FALSE(store.AddMatch(0, "1: x", {}, n)) << "not in content mode";
    EXPECT_EQ(store.GetMatchCount(0), 0u);
    EXPECT_FALSE(store.GetMatch(0, 0, text, positions));

    store.ClearResults();
    store.EnableContentMode();
    Fill({MakeItem("a.txt"), MakeItem("b.txt")});
    // The line break inside the text and the negative position must both come back unchanged.
    ASSERT_TRUE(store.AddMatch(1, "3: first\nline", {1, 4, -2}, n));
    // AddMatch hands back the place of the new match within its row, counted from 0.
    EXPECT_EQ(n, 0u);
    // A match keeps at most 256 positions; the other 44 are dropped without failing the call.
    ASSERT_TRUE(store.AddMatch(1, "9: second", std::vector<int>(300, 7), n));
    EXPECT_EQ(n, 1u);
    EXPECT_FALSE(store.AddMatch(1, "", {}, n)) << "an empty line is not recorded";
    // The rows are 0 and 1, so row 2 is refused. The next call shows that an earlier row can still
    // take a match after a later one has.
    EXPECT_FALSE(store.AddMatch(2, "x", {}, n));
    ASSERT_TRUE(store.AddMatch(0, "5: other", {}, n));

    EXPECT_EQ(store.GetMatchCount(1), 2u);
    ASSERT_TRUE(store.GetMatch(1, 0, text, positions));
    EXPECT_EQ(text, "3: first\nline");
    EXPECT_EQ(positions, (std::vector<int>{1, 4, -2}));
    positions.clear();
    text.clear();
    ASSERT_TRUE(store.GetMatch(1, 1, text, positions));
    EXPECT_EQ(positions.size(), 256u);
    EXPECT_FALSE(store.GetMatch(1, 2, text, positions));
    std::vector<std::uint64_t> counts;
    // A row number past the end gives a count of 0 here and does not fail the whole call.
    ASSERT_TRUE(store.GetMatchCounts({0, 1, 5}, counts));
    EXPECT_EQ(counts, (std::vector<std::uint64_t>{1, 2, 0}));
    ASSERT_TRUE(store.SetItemMatchCount(1, 2));
    std::uint64_t stored = 0;
    ASSERT_TRUE(store.GetItemMatchCount(1, stored));
    EXPECT_EQ(stored, 2u);

    store.EnableContentMode();
    EXPECT_EQ(store.GetMatchCount(1), 2u) << "enabling again keeps the matches";
    store.SetMemoryLevels(StoreMemoryLevels());
    EXPECT_EQ(store.GetMatchCount(1), 0u) << "new levels start the content files anew";
    // Clearing the rows leaves content mode on, so the next match is taken without enabling the
    // mode again.
    store.ClearResults();
    Fill({MakeItem("c.txt")});
    ASSERT_TRUE(store.AddMatch(0, "1: again", {}, n));
    store.DisableContentMode();
    store.EnableContentMode();
    EXPECT_EQ(store.GetMatchCount(0), 0u) << "content mode left and entered anew starts empty";
    store.ClearResults();
    EXPECT_EQ(store.GetCount(), 0u);
}

// The find thread hands a file's lines over in batches: they read back as if
// added one by one, with the empty ones left out.
TEST_F(StoreFixture, BatchedMatchesReadBackAsSingleOnes)
{
    store.EnableContentMode();
    Fill({MakeItem("a.txt"), MakeItem("b.txt")});
    std::uint64_t n = 0;
    // A file's lines arrive together, as the find thread sends them.
    ASSERT_TRUE(store.AddMatch(0, "1: single", {2, 4}, n));
    ASSERT_TRUE(store.AddMatchesAt(0, {{"4: after", {}}}));
    // The empty line takes no number, so "3: two" becomes match 1, and "5: three" from the next
    // batch becomes match 2. The 300 positions are cut to 256, as for a single match.
    ASSERT_TRUE(store.AddMatchesAt(1, {{"2: one", {0, 1}}, {"", {}}, {"3: two\r\nnext", std::vector<int>(300, 5)}}));
    ASSERT_TRUE(store.AddMatchesAt(1, {{"5: three", {7, 8}}}));
    // A batch of nothing but empty lines fails, though an empty line among others does not.
    EXPECT_FALSE(store.AddMatchesAt(1, {{"", {}}})) << "nothing to record";
    EXPECT_FALSE(store.AddMatchesAt(2, {{"x", {}}}));

    const struct {
        std::uint64_t row;
        std::vector<wxString> texts;
        std::vector<std::size_t> positionCounts;
    } expected[] = {{0, {"1: single", "4: after"}, {2, 0}}, {1, {"2: one", "3: two\r\nnext", "5: three"}, {2, 256, 2}}};
    for (const auto& file : expected) {
        ASSERT_EQ(store.GetMatchCount(file.row), file.texts.size()) << file.row;
        for (std::size_t m = 0; m < file.texts.size(); ++m) {
            wxString text;
            std::vector<int> positions;
            ASSERT_TRUE(store.GetMatch(file.row, m, text, positions)) << file.row << " " << m;
            EXPECT_EQ(text, file.texts[m]) << file.row << " " << m;
            EXPECT_EQ(positions.size(), file.positionCounts[m]) << file.row << " " << m;
        }
    }
}

// A row's matches read in one call are the ones read one by one; a range
// past the row's matches reads nothing.
TEST_F(StoreFixture, MatchesReadTogetherAreTheSingleOnes)
{
    store.EnableContentMode();
    Fill({MakeItem("a.txt"), MakeItem("b.txt")});
    ASSERT_TRUE(store.AddMatchesAt(0, {{"1: x", {0, 1}}}));
    // The bar and the backslash check that such characters are read back as they were given.
    ASSERT_TRUE(store.AddMatchesAt(1, {{"2: one", {0, 1}}, {"3: two|\\", {}}, {"5: three", {7, 8, 9, 10}}}));
    // Joins the matches handed to the callback as text, slash and number of positions, so that one
    // string shows their content, order and number. It is cleared first, so nothing of an earlier
    // read remains.
    const auto read = [this](std::uint64_t row, std::uint64_t first, std::uint64_t count, wxString& all) {
        all.clear();
        return store.GetMatches(row, first, count, [&all](const wxString& text, const std::vector<int>& positions) {
            all << text << "/" << positions.size() << ";";
        });
    };
    wxString all;
    ASSERT_TRUE(read(1, 0, 3, all));
    wxString single;
    for (std::uint64_t n = 0; n < 3; ++n) {
        wxString text;
        std::vector<int> positions;
        ASSERT_TRUE(store.GetMatch(1, n, text, positions));
        single << text << "/" << positions.size() << ";";
    }
    EXPECT_EQ(all, single);
    EXPECT_EQ(all, "2: one/2;3: two|\\/0;5: three/4;");
    ASSERT_TRUE(read(1, 1, 2, all));
    EXPECT_EQ(all, "3: two|\\/0;5: three/4;");
    // Row 0 has one match. Starting at 1 with a count of 0 is the empty range at its end and
    // succeeds; starting at 2, as below, lies past the end and fails even for a count of 0.
    ASSERT_TRUE(read(0, 1, 0, all));
    EXPECT_EQ(all, "");
    // This asks for matches 2 and 3 of a row that ends at 2. One of them exists, but the read as a
    // whole fails.
    EXPECT_FALSE(read(1, 2, 2, all));
    EXPECT_FALSE(read(0, 2, 0, all));
    EXPECT_FALSE(read(2, 0, 1, all));
}

// Adds a filled find-in-files result and a save helper to the fixture. FillContent gives row 0 to
// none.txt, 1 to y.txt, 2 to the remote b.txt and 3 to the summary; the selections in the tests
// use these numbers.
class StoreExport : public StoreFixture {
protected:
    // A find-in-files result: a file without matches, a file with two, a
    // remote file with one, and a summary row with two lines.
    void FillContent()
    {
        store.EnableContentMode();
        SearchResultItem remote = MakeItem("b.txt");
        remote.SetRemotePath("ftp/a/");
        remote.Kind = IK_REMOTE_FILE;
        SearchResultItem summary;
        summary.Summary = summary.Checked = summary.Marked = 1;
        // Despite its name, no flag is set on this row here. The checked-only save leaves out its
        // match lines, while the summary, which has Checked set, keeps its own.
        SearchResultItem checkedFile = MakeItem("y.txt");
        Fill({MakeItem("none.txt"), checkedFile, remote, summary});
        std::uint64_t n = 0;
        // A leading number and colon turn into a line number in brackets after the path: "7: abc"
        // is saved as /data/y.txt(7): abc. Text without them, as in the next match, is written
        // straight after the path.
        ASSERT_TRUE(store.AddMatch(1, "7: abc", {3, 6}, n));
        ASSERT_TRUE(store.AddMatch(1, "no colon", {}, n));
        ASSERT_TRUE(store.AddMatch(2, "1: r", {}, n));
        ASSERT_TRUE(store.AddMatch(3, "line one", {}, n));
        ASSERT_TRUE(store.AddMatch(3, "line two", {}, n));
    }

    // Counts the done events before the save, so that it can be called several times in one test.
    // EXPECT is used because ASSERT does not work in a function that returns a value. The file is
    // read even after a failed save, which lets a test see that the older text is still there.
    std::string Save(bool pathsOnly, bool checkedOnly, const std::string& name = "out.txt")
    {
        const int before = owner.Count(qor::SEARCH_EVENT_SAVE_DONE);
        store.SaveResults(wxString::FromUTF8(dir / name), "Header\r\n", "foo", pathsOnly, checkedOnly, false);
        EXPECT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE, before + 1));
        return ReadFile(dir / name);
    }
};

// The rule that a saved result has before its summary.
const std::string kHyphens(40, '-');

TEST_F(StoreExport, WritesEveryFileWithItsMatchLines)
{
    FillContent();
    // A row without matches is written as its bare path; one with matches gets a Find line
    // followed by the matches. The first line of the summary takes the label, and the next one
    // follows plain.
    EXPECT_EQ(Save(false, false), "Header\r\n"
                                  "/data/none.txt\r\n"
                                  "Find foo in '/data/y.txt':\r\n"
                                  "    /data/y.txt(7): abc\r\n"
                                  "    /data/y.txtno colon\r\n"
                                  "Find foo in 'ftp/a/b.txt':\r\n"
                                  "    ftp/a/b.txt(1): r\r\n" +
                                      kHyphens + "\r\nSummary: line one\r\nline two\r\n");
    EXPECT_EQ(owner.events.back().text, wxString::FromUTF8(dir / "out.txt"));
    // A value of 1 reports success, 0 a failure; the event's text names the file.
    EXPECT_EQ(owner.events.back().value, 1);
    EXPECT_EQ(owner.Count(qor::SEARCH_EVENT_SAVE_STARTED), 1);

    EXPECT_EQ(Save(false, true), "Header\r\n"
                                 "/data/none.txt\r\n"
                                 "Find foo in '/data/y.txt':\r\n"
                                 "Find foo in 'ftp/a/b.txt':\r\n" +
                                     kHyphens + "\r\nSummary: line one\r\nline two\r\n")
        << "only checked rows keep their match lines";
    EXPECT_EQ(Save(true, false), "/data/none.txt\r\n/data/y.txt\r\nftp/a/b.txt\r\n")
        << "paths only: no header, no summary";
}

TEST_F(StoreExport, HeaderOnlyWhenTheFirstRowHasNoMatches)
{
    store.EnableContentMode();
    Fill({MakeItem("y.txt")});
    std::uint64_t n = 0;
    // The first row has a match here, so the header passed to the save is left out. $P stands both
    // in the searched text and in the line and must be written as it is, not replaced by anything.
    ASSERT_TRUE(store.AddMatch(0, "2: $P", {}, n));
    const int before = owner.Count(qor::SEARCH_EVENT_SAVE_DONE);
    store.SaveResults(wxString::FromUTF8(dir / "out.txt"), "Header\r\n", "$P", false, false, false);
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE, before + 1));
    EXPECT_EQ(ReadFile(dir / "out.txt"), "Find $P in '/data/y.txt':\r\n    /data/y.txt(2): $P\r\n");
}

TEST_F(StoreExport, WritesTheSelection)
{
    FillContent();
    // A selection holds pairs of a row and either kWholeRow or the number of one of its matches.
    struct Case {
        qor::SelectionSet selection;
        bool allMatches;
        bool noMatchLines;
        std::string text;
    };
    // {1, 1} picks the second line of y.txt. allMatches adds the lines of a selected row, and
    // noMatchLines drops even a selected line. A match selected without its row gives an empty
    // file. Rows given as 1 and 0 are written as 0 and 1. The header appears in none of the cases.
    const Case cases[] = {
        {{{1, qor::kWholeRow}, {1, 1}}, false, false, "Find foo in '/data/y.txt':\r\n    /data/y.txtno colon\r\n"},
        {{{1, qor::kWholeRow}}, false, false, "Find foo in '/data/y.txt':\r\n"},
        {{{1, qor::kWholeRow}, {0, qor::kWholeRow}},
         true,
         false,
         "/data/none.txt\r\nFind foo in '/data/y.txt':\r\n    /data/y.txt(7): abc\r\n    /data/y.txtno colon\r\n"},
        {{{2, qor::kWholeRow}, {2, 0}}, false, true, "Find foo in 'ftp/a/b.txt':\r\n"},
        {{{2, 0}}, true, false, ""},
    };
    int saves = 0;
    for (const Case& c : cases) {
        // With an empty row index, the row numbers in the selection refer to the store's rows
        // directly.
        store.SaveSelection(wxString::FromUTF8(dir / "sel.txt"), "Header\r\n", "foo", c.selection, qor::RowIndex(),
                            c.allMatches, c.noMatchLines);
        ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE, ++saves));
        EXPECT_EQ(ReadFile(dir / "sel.txt"), c.text) << "case " << saves;
    }
}

// A save asked to stop (the program closes) before it changed its file
// gives the file up: the older file stays as it was with nothing beside it,
// the owner hears that it was given up, after the sort's notices, and the
// store counts as saving until the owner has heard that it ended.
TEST_F(StoreExport, ASaveAskedToStopLeavesTheOlderFileAsItWas)
{
    FillContent();
    // A folder of its own, so that the list of names at the end shows nothing but what the save
    // left.
    const TempDir saved;
    const std::string older = saved.WriteFile("out.txt", "older results\r\n");
    // The store's thread is held in a sort while the save waits behind it.
    std::promise<void> holding;
    std::promise<void> release;
    store.SetSortHold([&, released = release.get_future().share()] {
        holding.set_value();
        released.wait_for(60s);
    });
    store.Sort(qor::SK_PATH_DESC);
    holding.get_future().wait();
    store.SaveResults(wxString::FromUTF8(older), "Header\r\n", "foo", false, false, false);
    EXPECT_TRUE(store.IsSaving());
    // The request has to come before the release: the save is then certainly still waiting behind
    // the held sort when it is asked to stop.
    store.AbortOperation();
    release.set_value();
    // This waits for the saving state and not for the event. Finding the event already counted
    // afterwards shows that the owner heard it first.
    ASSERT_TRUE(PumpUntil([this] { return !store.IsSaving(); }));
    store.SetSortHold(nullptr);
    ASSERT_EQ(owner.Count(qor::SEARCH_EVENT_SAVE_DONE), 1) << "heard before the store stopped saving";
    std::vector<int> heard;
    for (const auto& event : owner.events)
        heard.push_back(event.id);
    EXPECT_EQ(heard, (std::vector<int>{qor::SEARCH_EVENT_SORT_STARTED, qor::SEARCH_EVENT_SORT_DONE,
                                       qor::SEARCH_EVENT_SAVE_STARTED, qor::SEARCH_EVENT_SAVE_DONE}))
        << "in the order they were given";
    const platform::WriteOutcome outcome = OutcomeOf(owner.events.back());
    EXPECT_TRUE(outcome.givenUp);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(ReadFile(older), "older results\r\n");
    EXPECT_EQ(NamesIn(saved.Path()), std::vector<std::string>{"out.txt"});

    // The next save is not stopped by the earlier request.
    EXPECT_NE(Save(false, false).find("Find foo in '/data/y.txt':"), std::string::npos);
    EXPECT_TRUE(OutcomeOf(owner.events.back()).written);
    EXPECT_FALSE(store.IsSaving());
}

// The store's thread starts after the test thread gave up root's file rights,
// so folder permissions bind it.
class StoreExportWithoutFileRights : private olvex::test::WithoutFileRights, public StoreExport {};

TEST_F(StoreExportWithoutFileRights, AFailedSaveIsReportedAndKeepsTheOlderFile)
{
    FillContent();
    // The folder does not exist, so the file cannot be created, and the system's own error code
    // comes through in the event.
    store.SaveResults(wxString::FromUTF8(dir / "missing/out.txt"), "", "", true, false, false);
    ASSERT_TRUE(WaitFor(qor::SEARCH_EVENT_SAVE_DONE));
    EXPECT_EQ(owner.events.back().value, 0) << "the failure reaches the owner";
    EXPECT_EQ(owner.events.back().extra, ENOENT) << "with its reason";

    // A folder that takes no new files: a new file is refused; a file there
    // the user may write takes the results where it is.
    const std::string old = dir.WriteFile("locked/out.txt", "older results");
    const std::string readOnly = dir.WriteFile("locked/read-only.txt", "older results");
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
    // Read and execute without write lets files in the folder be opened, but not created, renamed
    // or removed. It has to come after both files have been made.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    Save(false, false, "locked/new.txt");
    EXPECT_EQ(owner.events.back().value, 0);
    EXPECT_EQ(owner.events.back().extra, EACCES);
    // Save returns what the file holds after the refused save.
    EXPECT_EQ(Save(false, false, "locked/read-only.txt"), "older results");
    EXPECT_EQ(owner.events.back().value, 0);
    EXPECT_EQ(owner.events.back().extra, EACCES);
    // Writing into an existing file needs write permission on the file, not on its folder, so this
    // save succeeds.
    EXPECT_TRUE(Save(false, false, "locked/out.txt").starts_with("Header\r\n/data/none.txt\r\n"));
    EXPECT_EQ(owner.events.back().value, 1);
    EXPECT_EQ(NamesIn(dir / "locked"), (std::vector<std::string>{"out.txt", "read-only.txt"}));
    // Without write permission on the folder, the files in it could not be removed when the
    // temporary folder is cleaned up.
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

// A result store whose folder lies on a disk of 64 KB.
class StoreOnAFullDisk : public ::testing::Test {
protected:
    // Where the small disk cannot be mounted, the test is skipped with the reason. The members are
    // built by then, so the destructor still has to shut them down.
    void SetUp() override
    {
        if (!small.IsMounted())
            GTEST_SKIP() << small.Reason();
    }
    // The store holds a pointer to the manager, so it is shut down and waited for first. The
    // members may go once both have ended.
    ~StoreOnAFullDisk() override
    {
        store.Shutdown();
        EXPECT_TRUE(PumpUntil([this] { return store.IsShutdownComplete(); }));
        manager.Shutdown();
        EXPECT_TRUE(PumpUntil([this] { return manager.IsThreadEnded(); }));
    }

    // Rows first..last of the list as the view reads them.
    std::vector<SearchResultItem> Rows()
    {
        std::vector<SearchResultItem> rows;
        // The count is unsigned: for an empty store, count - 1 would wrap to the largest value and
        // ask for a huge range.
        if (store.GetCount() > 0) {
            EXPECT_TRUE(store.GetItems(0, store.GetCount() - 1, rows));
        }
        return rows;
    }

    // The order of these members matters. The disk is mounted on dir, and the store works in it
    // and points to the owner and the manager. Members are destroyed in reverse order, so the
    // store goes first and the folder last.
    TempDir dir;
    const SmallDisk small{dir.Path(), 64 * 1024};
    EventRecorder owner;
    qor::SearchManager manager{0, nullptr, dir.WxPath()};
    qor::SearchResultDataStore store{&owner, &manager, dir.WxPath()};
};

SearchResultItem SummaryItem(const wxString& name)
{
    SearchResultItem summary = MakeItem(name);
    summary.Summary = 1;
    return summary;
}

// A store whose disk fills keeps the rows stored before, in their order, and
// takes no more; the summary rows that count them it keeps all the same, in
// memory, also through a sort. It tells once how many items it was given
// and kept, naming the temporary folder; emptied, it keeps rows again.
TEST_F(StoreOnAFullDisk, KeepsTheRowsBeforeAndTheirSummaryAndTellsOnceWhatItHolds)
{
    constexpr int kRows = 10000;
    std::vector<SearchResultItem> items = ManyItems(kRows);
    for (int i = 0; i < kRows; i += 7)
        items[static_cast<std::size_t>(i)].Kind = IK_LOCAL_FOLDER;
    // In batches, as the transfer from a name search hands them over.
    for (int first = 0; first < kRows; first += 100)
        store.AddItems(std::vector<SearchResultItem>(items.begin() + first, items.begin() + first + 100));
    // The results of the calls above are not checked, since those made once the disk is full are
    // expected to fail. The two asserts make sure that it filled somewhere in the middle.
    const std::uint64_t kept = store.GetCount();
    ASSERT_GT(kept, 0u);
    ASSERT_LT(kept, std::uint64_t{kRows});
    const qor::ResultKeeping keeping = store.GetKeeping();
    EXPECT_EQ(keeping.rowsFound, std::uint64_t{kRows});
    EXPECT_EQ(keeping.rowsKept, kept);
    // These sums hold because the kept rows are the first ones given, without gaps. With 15 kept,
    // the folders are rows 0, 7 and 14, and (15 + 6) / 7 = 3; the sizes 0 to 14 add up to 15 * 14
    // / 2 = 105.
    EXPECT_EQ(keeping.foldersKept, (kept + 6) / 7);
    EXPECT_EQ(keeping.sizeKept, kept * (kept - 1) / 2);

    // Both ways of adding, singly and in a batch, must take a summary after found items have been
    // refused.
    EXPECT_TRUE(store.AddItem(SummaryItem("Items Found")));
    EXPECT_TRUE(store.AddItems({SummaryItem("Total Search Time")}));
    ASSERT_TRUE(store.Sort(qor::SK_NAME_DESC));
    ASSERT_TRUE(PumpUntil([this] { return owner.Count(qor::SEARCH_EVENT_SORT_DONE) == 1; }));
    const std::vector<SearchResultItem> rows = Rows();
    ASSERT_EQ(rows.size(), kept + 2);
    // Names ascend with the row number, so the descending sort turns the kept rows around and row
    // 0 shows item kept - 1. The summaries follow in arrival order, although descending by name
    // would put "Total Search Time" first.
    for (std::uint64_t row = 0; row < kept; ++row)
        EXPECT_EQ(rows[row].GetFullPath(), items[kept - 1 - row].GetFullPath()) << row;
    EXPECT_EQ(rows[kept].GetName(), "Items Found");
    EXPECT_EQ(rows[kept + 1].GetName(), "Total Search Time");
    EXPECT_EQ(store.GetKeeping().rowsKept, kept) << "summaries are no results";

    const wxString lost = store.TakeLossMessage();
    EXPECT_EQ(lost, FullDiskMessage(wxString::Format("The list holds %llu of %d items found.",
                                                     static_cast<unsigned long long>(kept), kRows)));
    EXPECT_FALSE(lost.Contains(dir.WxPath())) << "the program's own folder goes to the log";
    EXPECT_EQ(store.TakeLossMessage(), wxString()) << "told once";

    // Clearing also resets the counts of what was found and kept, so the ten new rows leave
    // nothing to report.
    store.ClearResults();
    EXPECT_TRUE(store.AddItems(ManyItems(10)));
    EXPECT_EQ(store.GetCount(), 10u);
    EXPECT_FALSE(store.GetKeeping().LostAny());
    EXPECT_EQ(store.TakeLossMessage(), wxString());
}

// Rows whose lines come after them in batches, as a remote copy's do, and a
// sort of the list while they come: the row whose lines the disk took only
// in part goes with them, so that every row listed has all its lines; the
// summary row with its lines, kept in memory, follows them, in the list and
// in the saved result, and the store's count of what it keeps is the list's.
TEST_F(StoreOnAFullDisk, DropsTheRowItsDiskCutShortAndKeepsTheSummaryWithItsLines)
{
    // 200 files of 40 lines with at least 98 characters each make over 780,000 characters, far
    // more than the 64 KB disk can take.
    constexpr int kFiles = 200;
    constexpr int kLines = 40;
    // Each line names its file and its number, so a line under the wrong row or out of order would
    // show.
    const auto line = [](int f, int n) { return wxString::Format("%d: f%03d %s", n + 1, f, std::string(90, 'x')); };
    store.EnableContentMode();
    std::vector<wxString> cut;  // rows begun whose lines were refused
    for (int f = 0; f < kFiles; ++f) {
        const wxString name = wxString::Format("f%03d.txt", f);
        std::uint64_t index = 0;
        if (!store.AppendFoundItem(MakeItem(name, static_cast<std::uint64_t>(f)), index)) {
            // A refused row has no index to add lines to, but its 40 lines still count as found.
            // That is how linesFound reaches 200 * 40 = 8000.
            store.CountUnkeptMatches(kLines);
            continue;
        }
        bool whole = true;
        // The lines come in batches of 16, 16 and 8, so the disk can fill between two batches of
        // one row.
        for (int first = 0; first < kLines; first += 16) {
            std::vector<qor::ContentMatch> matches;
            for (int n = first; n < std::min(kLines, first + 16); ++n)
                matches.push_back({line(f, n), {}});
            // The call stands before && so that later batches are still handed over after one was
            // refused.
            whole = store.AddMatchesAt(index, matches) && whole;
        }
        store.SetMatchCountAt(index, kLines);
        if (!whole)
            cut.push_back(name);
        // Six files have been handed over by now. The later check that more than six rows were
        // kept makes sure that some came after the sort.
        if (f == 5) {
            ASSERT_TRUE(store.Sort(qor::SK_NAME_DESC));
            ASSERT_TRUE(PumpUntil([this] { return owner.Count(qor::SEARCH_EVENT_SORT_DONE) == 1; }));
        }
    }
    ASSERT_FALSE(cut.empty()) << "the disk never filled within a row's lines";
    const std::uint64_t kept = store.GetCount();
    ASSERT_GT(kept, 6u);
    ASSERT_LT(kept, std::uint64_t{kFiles});
    std::uint64_t summaryIndex = 0;
    ASSERT_TRUE(store.AppendFoundItem(SummaryItem("Summary"), summaryIndex));
    ASSERT_TRUE(store.AddMatchesAt(summaryIndex, {{"Found 'f' 9 time(s) in 9 file(s).", {}}, {"Total", {}}}));

    const std::vector<SearchResultItem> rows = Rows();
    ASSERT_EQ(rows.size(), kept + 1);
    std::uint64_t size = 0;
    for (std::uint64_t row = 0; row < kept; ++row) {
        const wxString name = rows[row].GetName();
        EXPECT_EQ(std::count(cut.begin(), cut.end(), name), 0) << name << " was cut short and is listed";
        // The sort has moved rows, so the file number is taken from the name (f012.txt gives 12)
        // to know which lines belong to the row.
        int f = -1;
        ASSERT_TRUE(name.Mid(1, 3).ToInt(&f)) << name;
        ASSERT_EQ(store.GetMatchCount(row), std::uint64_t{kLines}) << name;
        for (int n = 0; n < kLines; ++n) {
            wxString text;
            std::vector<int> positions;
            ASSERT_TRUE(store.GetMatch(row, static_cast<std::uint64_t>(n), text, positions));
            EXPECT_EQ(text, line(f, n)) << name;
        }
        EXPECT_EQ(rows[row].MatchCount, std::uint64_t{kLines});
        size += rows[row].Size;
    }
    EXPECT_TRUE(rows[kept].Summary);
    EXPECT_EQ(store.GetMatchCount(kept), 2u);
    // The summary row and its two lines are in none of these counts: linesKept is exactly 40 for
    // each kept row.
    const qor::ResultKeeping keeping = store.GetKeeping();
    EXPECT_EQ(keeping.rowsKept, kept);
    EXPECT_EQ(keeping.rowsFound, std::uint64_t{kFiles});
    EXPECT_EQ(keeping.linesKept, kept * kLines);
    EXPECT_EQ(keeping.linesFound, std::uint64_t{kFiles} * kLines);
    EXPECT_EQ(keeping.hitsKept, kept * kLines);
    EXPECT_EQ(keeping.sizeKept, size);

    // Saved where there is room: the summary with its lines comes last.
    const TempDir saved;
    // WriteResults returns the outcome to its caller, where SaveResults queues the work and
    // answers by event.
    ASSERT_TRUE(store.WriteResults(saved.WxPath() + "/results.txt", "", "f", false, false, false).written);
    const std::string text = ReadFile(saved / "results.txt");
    // On failure the last 300 characters are printed; the min keeps the start from wrapping below
    // zero for a shorter text.
    EXPECT_TRUE(text.ends_with(std::string(40, '-') + "\r\nSummary: Found 'f' 9 time(s) in 9 file(s).\r\nTotal\r\n"))
        << text.substr(text.size() - std::min<std::size_t>(text.size(), 300));
}

// A store of many rows, each with a line in find-in-files mode, whose record
// files another program (or a failing disk) then cuts short.
class StoreWithLostRows {
public:
    StoreWithLostRows(bool content)
    {
        if (content)
            store.EnableContentMode();
        for (int row = 0; row < kRows; ++row) {
            std::uint64_t index = 0;
            EXPECT_TRUE(store.AppendFoundItem(MakeItem(wxString::Format("file%05d.txt", row)), index));
            if (content) {
                // The words "a needle in line" let Cut find the record file of the lines, as
                // "/data/file" finds that of the rows.
                EXPECT_TRUE(store.AddMatchesAt(index, {{wxString::Format("%d: a needle in line %05d", row + 1, row), {}}}));
                EXPECT_TRUE(store.SetMatchCountAt(index, 1));
            }
        }
    }
    ~StoreWithLostRows()
    {
        store.Shutdown();
        EXPECT_TRUE(PumpUntil([this] { return store.IsShutdownComplete(); }));
        manager.Shutdown();
        EXPECT_TRUE(PumpUntil([this] { return manager.IsThreadEnded(); }));
    }

    // Cuts the record files whose text holds `text` to nothing.
    void Cut(const std::string& text)
    {
        // Exactly one file must hold the text. With none the case would lose nothing, and with
        // more it would lose other records than it names.
        int cut = 0;
        for (const std::string& name : NamesIn(dir.Path())) {
            if (name.ends_with("_PDV") && ReadFile(dir / name).find(text) != std::string::npos) {
                std::filesystem::resize_file(dir / name, 0);
                ++cut;
            }
        }
        EXPECT_EQ(cut, 1) << text;
    }

    // How the save that `save` starts ends, as its event tells it.
    platform::WriteOutcome Saved(const std::function<void()>& save)
    {
        // Waits until one save has ended in total, so each object serves for a single save.
        save();
        EXPECT_TRUE(PumpUntil([this] { return owner.Count(qor::SEARCH_EVENT_SAVE_DONE) == 1; }));
        return OutcomeOf(owner.events.back());
    }

    static constexpr int kRows = 3000;  // records past what the store holds in memory
    TempDir dir;
    EventRecorder owner;
    qor::SearchManager manager{0, nullptr, dir.WxPath()};
    qor::SearchResultDataStore store{&owner, &manager, dir.WxPath()};
};

// A save whose rows or lines cannot be read back is given up, never kept as
// the result: the older file stays as it was, nothing is left beside it,
// and the event says that reading the results failed, and why.
TEST(StoreSaveOfLostRows, IsGivenUpTellingTheReadingFailedAndKeepsTheOlderFile)
{
    const struct {
        const char* name;
        bool content;
        const char* cut;  // a text of the record file cut
        bool selection;
    } cases[] = {
        {"a name search", false, "/data/file", false},
        {"find in files, rows lost", true, "/data/file", false},
        {"find in files, lines lost", true, "a needle in line", false},
        {"find in files, a selection", true, "/data/file", true},
    };
    // Each case gets its own store and target folder, since the records cut in one case are gone
    // for good.
    for (const auto& c : cases) {
        const TempDir saved;
        const std::string older = saved.WriteFile("out.txt", "older results\r\n");
        StoreWithLostRows lost(c.content);
        lost.Cut(c.cut);
        const wxString path = wxString::FromUTF8(older);
        const platform::WriteOutcome outcome = lost.Saved([&] {
            if (!c.selection) {
                lost.store.SaveResults(path, "Header\r\n", "needle", false, false, false);
                return;
            }
            // Selects all 3000 rows, so the save is bound to come upon the lost records.
            qor::SelectionSet all;
            for (std::uint64_t row = 0; row < StoreWithLostRows::kRows; ++row)
                all.insert({row, qor::kWholeRow});
            lost.store.SaveSelection(path, "", "needle", all, qor::RowIndex(), true, false);
        });
        EXPECT_FALSE(outcome.written) << c.name;
        EXPECT_TRUE(outcome.readFailed) << c.name;
        // A record file that ends too early gives no system error of its own, so ENODATA is the
        // reason reported; readFailed tells it apart from an error in writing.
        EXPECT_EQ(outcome.error, ENODATA) << c.name << ": " << std::strerror(outcome.error);
        EXPECT_FALSE(outcome.partial) << c.name;
        EXPECT_EQ(ReadFile(older), "older results\r\n") << c.name;
        EXPECT_EQ(NamesIn(saved.Path()), std::vector<std::string>{"out.txt"}) << c.name;
    }
}

TEST_F(StoreFixture, AShutDownStoreRefusesEverything)
{
    Fill({MakeItem("a")});
    store.Shutdown();
    // A second shutdown must do no harm. The refusals below are checked before the shutdown is
    // known to be complete, so they hold as soon as Shutdown has returned.
    store.Shutdown();
    SearchResultItem item;
    EXPECT_EQ(store.GetCount(), 0u);
    EXPECT_FALSE(store.GetItem(0, item));
    EXPECT_FALSE(store.AddItem(item));
    store.Sort(qor::SK_NAME_ASC);
    store.RequestTransfer();
    EXPECT_FALSE(store.IsOperationRunning());
    EXPECT_FALSE(store.IsStoreBusy());
    ASSERT_TRUE(PumpUntil([this] { return store.IsShutdownComplete(); }));
    // A refused sort or transfer must not announce itself, neither as started nor as done.
    EXPECT_TRUE(owner.events.empty());
}

}  // namespace

namespace {

// A global, because the toolkit takes a plain function pointer as its handler and a lambda with
// captures does not convert to one. It is not reset, so it serves a single test.
int g_toolkitAssertions = 0;

// A store whose events have all been handled goes without tripping the
// toolkit's check on empty event queues (which also left the queue's lock held).
TEST(ResultStore, GoesQuietlyWhenNoEventWaits)
{
    // The handler is set before the objects exist and put back after the outer block has destroyed
    // them, so an assertion raised in a destructor is counted too.
    const wxAssertHandler_t previous =
        wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) {
            ++g_toolkitAssertions;
        });
    {
        TempDir dir;
        EventRecorder owner;
        qor::SearchManager manager(0, nullptr, dir.WxPath());
        {
            // The inner block destroys the store while the manager it points to is still running.
            qor::SearchResultDataStore store(&owner, &manager, dir.WxPath());
            store.Shutdown();
            EXPECT_TRUE(PumpUntil([&store] { return store.IsShutdownComplete(); }));
        }
        manager.Shutdown();
        EXPECT_TRUE(PumpUntil([&manager] { return manager.IsThreadEnded(); }));
    }
    wxSetAssertHandler(previous);
    EXPECT_EQ(g_toolkitAssertions, 0);
}

}  // namespace

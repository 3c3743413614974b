/*
 * Holds search results for display, sorting and saving, and tracks how many of the found rows and
 * lines it could keep. Primary takes records in arrival order, Sorted maps the shown rows to
 * primary indices, and Content, in content mode, holds the matched lines under those same indices.
 * Appends run through shared routines that tally found against kept and stop listing new rows
 * after the first failed write. Sorts, transfers and saves are posted to a store thread and
 * recorded under their command id until they end. Notices pass through the store's own event queue
 * to the owner. Shutdown only asks the thread to stop; later events complete it.
 */
#include "search/SearchResultDataStore.h"

#include <algorithm>
#include <array>

#include <wx/translation.h>

#include "platform/PrivateTempFolder.h"
#include "search/ResultDataStoreThread.h"
#include "search/ResultTextExport.h"
#include "search/SearchEvent.h"
#include "search/SearchHandler.h"
#include "search/StoreMemoryPlanner.h"
#include "util/LogRecord.h"
#include "util/identifiers.h"

namespace qor {

namespace {

using namespace std::chrono_literals;

// The waits apply to each mutex, not to a whole call: a row read that takes two locks can wait up
// to 100 ms, and one that also takes the content lock up to 150 ms.
constexpr auto kRowWait = 50ms;
constexpr auto kUpdateWait = 60ms;
constexpr auto kRangeWait = 80ms;
// Items popped from the handler in one pass of TransferPendingResults. The item locks are released
// between passes, so readers get a turn during a long transfer.
constexpr std::uint64_t kTransferPass = 1000;
// What the store tells its owner.
constexpr int kOwnerNotices[] = {SEARCH_EVENT_SORT_STARTED, SEARCH_EVENT_SORT_DONE,  SEARCH_EVENT_TRANSFER_DONE,
                                 SEARCH_EVENT_SAVE_STARTED, SEARCH_EVENT_SAVE_DONE, SEARCH_EVENT_WARNING};

// Defined by exclusion: a kind that is neither a local nor a remote file counts as a folder, so a
// new file kind must be added here or the folder tally goes wrong.
bool IsFolder(const SearchResultItem& item)
{
    return item.Kind != IK_LOCAL_FILE && item.Kind != IK_REMOTE_FILE;
}

// What a row with `item` keeps (its lines aside).
ResultKeeping RowOf(const SearchResultItem& item)
{
    ResultKeeping row;
    row.rowsFound = row.rowsKept = 1;
    row.foldersKept = IsFolder(item) ? 1 : 0;
    // A size with all bits set marks an item without a known size. Added to an unsigned 64-bit sum
    // it would wrap and lower the total by one, so it counts as 0.
    row.sizeKept = item.Size == ~std::uint64_t{0} ? 0 : item.Size;
    row.hitsKept = item.MatchCount;
    return row;
}

// Takes the store's mutexes in the order given (items, count, content), each
// within the wait when there is one, and releases them in reverse order.
class OrderedLocks {
public:
    // With no wait given, Take blocks until the mutex is free and returns true. The mutexes are
    // not recursive, so a thread that holds them through one object must not call a store method
    // that takes them again.
    explicit OrderedLocks(std::optional<std::chrono::milliseconds> wait) : m_wait(wait) {}
    ~OrderedLocks()
    {
        while (m_count > 0)
            m_held[--m_count]->unlock();
    }
    OrderedLocks(const OrderedLocks&) = delete;
    OrderedLocks& operator=(const OrderedLocks&) = delete;

    bool Take(std::timed_mutex& mutex)
    {
        if (m_wait) {
            // A timed-out mutex is not recorded, so the destructor releases just the ones taken
            // before it. Callers chain Take with && and so stop at the first failure.
            if (!mutex.try_lock_for(*m_wait))
                return false;
        } else {
            mutex.lock();
        }
        // There is one slot for each of the three store mutexes; a fourth Take on one object would
        // need a larger array.
        m_held[m_count++] = &mutex;
        return true;
    }

private:
    std::optional<std::chrono::milliseconds> m_wait;
    std::array<std::timed_mutex*, 3> m_held{};
    std::size_t m_count = 0;
};

}  // namespace

SearchResultDataStore::SearchResultDataStore(wxEvtHandler* owner, SearchHandler* handler, const wxString& basePath)
    : Primary(basePath),
      Sorted(&Primary, basePath),
      Handler(handler),
      Owner(owner),
      CallerId(CreateGuidString()),
      BasePath(basePath)
{
    // The handlers are bound before the thread starts, because the thread may queue its first
    // event as soon as it runs.
    Bind(qorEVT_THREAD_COMMAND, &SearchResultDataStore::OnThreadCommand, this);
    Bind(qorEVT_SEARCH, &SearchResultDataStore::OnShutdownPoll, this, SEARCH_EVENT_SHUTDOWN_POLL);
    for (int notice : kOwnerNotices)
        Bind(qorEVT_SEARCH, &SearchResultDataStore::OnOwnerNotice, this, notice);
    Thread = new ResultDataStoreThread(this);
    if (Thread->Run() != wxTHREAD_NO_ERROR) {
        // A thread that did not start has nothing to wait for, so it is deleted directly. With
        // Thread null, PostCommand returns an empty id and its callers take back the pending count
        // they had raised.
        delete Thread;
        Thread = nullptr;
        ThreadEnded = true;
    }
    Name = CreateGuidString();
}

SearchResultDataStore::~SearchResultDataStore()
{
    // An owner that did not wait for the shutdown: stop the thread here, so
    // that no command runs on a store that is going.
    {
        std::lock_guard<std::mutex> lock(ThreadLock);
        if (Thread != nullptr) {
            Thread->Stop();
            JoinThread();
        }
    }
    // Free the payloads of thread events that were still on their way. Asked
    // only when some wait: without any, the toolkit asserts and leaves its
    // event-queue lock held for the destructor to fail on. The notices on
    // their way no longer go to the owner, which may be gone.
    for (int notice : kOwnerNotices)
        Unbind(qorEVT_SEARCH, &SearchResultDataStore::OnOwnerNotice, this, notice);
    if (m_pendingEvents != nullptr && !m_pendingEvents->IsEmpty())
        ProcessPendingEvents();
}

// Called with ThreadLock held, so nothing the store thread does on its way out may need that lock.
// The null pointer left behind tells PostCommand, Pause and the destructor that there is no thread
// any more.
void SearchResultDataStore::JoinThread()
{
    Thread->Wait();
    delete Thread;
    Thread = nullptr;
}

// --- rows ---------------------------------------------------------------

std::uint64_t SearchResultDataStore::GetCount()
{
    // Loads the count without taking the item locks, so it can be asked for while a sort holds
    // them.
    return IsClosed() ? 0 : RowCount.load();
}

// `row` is a position in the sorted list, not a primary index. False can mean a closed store, a
// lock that was not free in time or a row that could not be read; the caller cannot tell which.
bool SearchResultDataStore::GetItem(std::uint64_t row, SearchResultItem& item)
{
    if (IsClosed())
        return false;
    OrderedLocks locks(kRowWait);
    return locks.Take(ItemsLock) && locks.Take(CountLock) && Sorted.GetItem(row, item);
}

bool SearchResultDataStore::GetItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items)
{
    return ReadItems(first, last, items, kRangeWait);
}

// The caller picks the wait: GetItems gives up after kRangeWait for each lock, while a caller
// passing no wait stays until a running sort has released the rows.
bool SearchResultDataStore::ReadItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items,
                                      Wait wait)
{
    if (IsClosed())
        return false;
    OrderedLocks locks(wait);
    return locks.Take(ItemsLock) && locks.Take(CountLock) && Sorted.GetItems(first, last, items);
}

bool SearchResultDataStore::UpdateItem(std::uint64_t row, const SearchResultItem& item)
{
    return WriteItem(row, item, kUpdateWait);
}

bool SearchResultDataStore::ReplaceItem(std::uint64_t row, const SearchResultItem& item)
{
    return WriteItem(row, item, std::nullopt);
}

// Refuses while an operation runs, whatever the wait. Otherwise UpdateItem gives up when a lock
// stays busy, and ReplaceItem waits as long as it takes.
bool SearchResultDataStore::WriteItem(std::uint64_t row, const SearchResultItem& item, Wait wait)
{
    if (IsClosed() || IsOperationRunning())
        return false;
    OrderedLocks locks(wait);
    return locks.Take(ItemsLock) && locks.Take(CountLock) && Sorted.UpdateItem(row, item);
}

// Turns a shown row into the index that AddMatchesAt, SetMatchCountAt and GetMatchCounts expect.
// It waits without limit, so during a sort it returns only after the rows are released, with the
// new order.
bool SearchResultDataStore::GetPrimaryIndex(std::uint64_t row, std::uint64_t& index)
{
    if (IsClosed())
        return false;
    OrderedLocks locks(std::nullopt);
    return locks.Take(ItemsLock) && locks.Take(CountLock) && Sorted.GetPrimaryIndex(row, index);
}

bool SearchResultDataStore::GetPrimaryIndices(std::uint64_t first, std::uint64_t last,
                                              std::vector<std::uint64_t>& indices)
{
    if (IsClosed())
        return false;
    OrderedLocks locks(std::nullopt);
    return locks.Take(ItemsLock) && locks.Take(CountLock) && Sorted.GetPrimaryIndices(first, last, indices);
}

// Has no check for a closed store and returns true in every case; a running sort merely delays it.
bool SearchResultDataStore::FillRowIndex(RowIndex& index)
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    Sorted.FillRowIndex(index);
    return true;
}

bool SearchResultDataStore::AddItem(const SearchResultItem& item)
{
    return AddItems({item});
}

// Refuses while an operation runs. AppendFoundItem calls AppendItems directly instead, so it waits
// for a sort to end rather than losing its item.
bool SearchResultDataStore::AddItems(const std::vector<SearchResultItem>& items)
{
    if (IsClosed() || IsOperationRunning())
        return false;
    return AppendItems(items);
}

bool SearchResultDataStore::AppendItems(const std::vector<SearchResultItem>& items,
                                        std::vector<std::uint64_t>* appendedIndices)
{
    // Summary rows stay out of the tallies, since they describe the list and are not results. A
    // batch of two files and a summary gives rowsFound 2; a batch with nothing but a summary gives
    // 0.
    ResultKeeping brought;
    for (const SearchResultItem& item : items) {
        if (item.Summary)
            continue;
        const ResultKeeping row = RowOf(item);
        brought.AddFound(row);
        brought.AddKept(row);
    }
    // True only for a non-empty batch made up of summary rows. Such a batch is still accepted once
    // the store is full, while a mixed one is refused like ordinary results.
    const bool summary = !items.empty() && brought.rowsFound == 0;
    return AppendLocked(brought, summary, [&](bool content) {
        // A row's content entry goes first: a row is listed only once its
        // entry is there, and an entry the row never joined is not read.
        if (content && Content != nullptr) {
            // One entry for each item, summaries included, keeps the entry numbers in step with
            // the primary indices; a skipped entry would put later lines under the wrong row.
            for (std::size_t i = 0; i < items.size(); ++i)
                if (!Content->AppendEmptyEntry())
                    return false;
        }
        std::vector<std::uint64_t> indices;
        // A batch that was stored only in part counts as failed, and none of its rows are listed
        // in Sorted.
        if (!Primary.AddItems(items, indices) || indices.size() != items.size())
            return false;
        Sorted.AppendRows(indices);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Summary)
                m_summaryIndices.push_back(indices[i]);
        if (appendedIndices != nullptr)
            *appendedIndices = std::move(indices);
        return true;
    });
}

// The common path of row appends: it takes the locks, counts what was found, runs `append`, and
// counts the same amounts as kept only on success. `append` runs under the locks and may be called
// a second time for a summary, so it must be repeatable.
bool SearchResultDataStore::AppendLocked(ResultKeeping brought, bool summary,
                                         const std::function<bool(bool content)>& append)
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    // Read once, so that the choice of locks, the line tally and the callback agree on the mode
    // for the whole append.
    const bool content = ContentMode;
    if (content)
        locks.Take(ContentLock);
    if (!Primary.IsUsable()) {
        WarnOnce(wxString::Format(wxGetTranslation("The results cannot be kept: no file could be made in \"%s\"."),
                                  BasePath));
        return false;
    }
    // Outside content mode lines are not stored at all, so they must not show up as lost either.
    if (!content)
        brought.linesFound = brought.linesKept = 0;
    // Counted before the attempt, so that a failure leaves a gap between found and kept. With 7
    // rows kept, a failing batch of 3 gives 10 found and 7 kept, which TakeLossMessage can then
    // report.
    m_keeping.AddFound(brought);
    // Once one append failed, a later one that found room would list rows
    // after a gap, or put lines where another row's belong.
    if (m_full && !summary)
        return false;
    bool appended = append(content);
    // Only the first failure switches the store over; with m_full already set, a failing summary
    // is simply reported as not appended.
    if (!appended && !m_full) {
        StopAtFullDisk(std::nullopt);
        // A summary counts what the list holds: it is kept, in memory.
        appended = summary && append(content);
    }
    if (appended)
        m_keeping.AddKept(brought);
    PublishCount();
    return appended;
}

// The line counterpart of AppendLocked; callers hold all three locks. Five lines that fail to be
// written raise linesFound by 5 and linesKept by 0, even if `add` stored some of them. With no
// lines to keep it returns false without calling `add`, and the store does not count as full.
bool SearchResultDataStore::AppendLines(std::uint64_t index, std::uint64_t lines, const std::function<bool()>& add)
{
    // Only lines with a text are kept.
    if (lines == 0)
        return false;
    const bool summary = IsSummaryIndex(index);
    if (!summary)
        m_keeping.linesFound += lines;
    if (m_full && !summary)
        return false;
    bool added = add();
    if (!added && !m_full) {
        // The index is passed on so that a row left with part of its lines can be taken off the
        // list.
        StopAtFullDisk(index);
        added = summary && add();
    }
    if (added && !summary)
        m_keeping.linesKept += lines;
    return added;
}

// Runs under the caller's locks at the first failed write. It settles the index from which both
// stores go on in memory; from then on only summaries are accepted, until ClearResults.
void SearchResultDataStore::StopAtFullDisk(std::optional<std::uint64_t> cutIndex)
{
    OVLOG(true) << "The result store in " << BasePath
                << " could not write a record: it keeps the rows it holds and takes no more" << std::endl;
    m_full = true;
    std::uint64_t rows = Primary.GetCount();
    // A row whose lines were cut short is the last one: those lines are
    // the last recorded.
    if (cutIndex && *cutIndex + 1 == rows && !IsSummaryIndex(*cutIndex)) {
        // With 8 rows and lines cut at index 7, 7 + 1 equals 8: the row is dropped and the
        // boundary becomes 7. Cut at index 5, the row stays listed and the boundary stays 8. A
        // summary row is kept in either case.
        SearchResultItem item;
        // The stored item is read back to learn what the row had added to the kept totals. RowOf
        // leaves the lines at zero, so they are taken from Content; the row still counts as found
        // and therefore as lost.
        ResultKeeping row = Primary.GetItem(*cutIndex, item) ? RowOf(item) : ResultKeeping();
        if (Content != nullptr)
            row.linesKept = Content->GetMatchCount(*cutIndex);
        m_keeping.RemoveKept(row);
        Sorted.RemoveRow(*cutIndex);
        rows = *cutIndex;
    }
    Primary.KeepInMemoryFrom(rows);
    if (Content != nullptr)
        Content->KeepInMemoryFrom(rows);
}

bool SearchResultDataStore::IsSummaryIndex(std::uint64_t index) const
{
    // Expects a primary index and needs ItemsLock held, because appends and ClearResults change
    // the list under that lock.
    return std::find(m_summaryIndices.begin(), m_summaryIndices.end(), index) != m_summaryIndices.end();
}

// A sort holds the item locks while it runs, so these calls wait for its end.
bool SearchResultDataStore::AppendFoundItem(const SearchResultItem& item, std::uint64_t& index)
{
    // A failed append leaves `index` untouched. On success it holds the primary index, which stays
    // valid for adding lines after a sort has moved the row.
    std::vector<std::uint64_t> indices;
    if (IsClosed() || !AppendItems({item}, &indices) || indices.size() != 1)
        return false;
    index = indices[0];
    return true;
}

bool SearchResultDataStore::AddMatchAt(std::uint64_t index, const wxString& text, const std::vector<int>& positions)
{
    return AddMatchesAt(index, {ContentMatch{text, positions}});
}

bool SearchResultDataStore::AddMatchesAt(std::uint64_t index, const std::vector<ContentMatch>& matches)
{
    if (IsClosed() || !ContentMode)
        return false;
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    locks.Take(ContentLock);
    // Matches with an empty text are not counted as lines: four matches of which one is empty
    // count as 3. If none has a text, the call returns false and the store is left as it was.
    const auto lines = static_cast<std::uint64_t>(
        std::count_if(matches.begin(), matches.end(), [](const ContentMatch& match) { return !match.Text.empty(); }));
    const bool added =
        AppendLines(index, lines, [&] { return Content != nullptr && Content->AddMatches(index, matches); });
    // Published after a failure too, since StopAtFullDisk may have taken the row off the list.
    PublishCount();
    return added;
}

// For matches that are not handed over for storing: only the found side grows, so they appear as
// lost lines. ItemsLock is enough here, as it is the lock that guards m_keeping.
void SearchResultDataStore::CountUnkeptMatches(std::uint64_t count)
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    if (ContentMode)
        m_keeping.linesFound += count;
}

// Gives its text once; later calls return an empty string until ClearResults resets m_lossTold,
// even if more is lost in between.
wxString SearchResultDataStore::TakeLossMessage()
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    if (m_lossTold || !m_keeping.LostAny())
        return wxString();
    m_lossTold = true;
    return ResultLossMessage(m_keeping, platform::GetTempFolder(), ContentMode);
}

ResultKeeping SearchResultDataStore::GetKeeping()
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    return m_keeping;
}

bool SearchResultDataStore::SetMatchCountAt(std::uint64_t index, std::uint64_t count)
{
    if (IsClosed() || !ContentMode)
        return false;
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    SearchResultItem item;
    if (!Primary.GetItem(index, item))
        return false;
    const std::uint64_t before = item.MatchCount;
    item.MatchCount = count;
    if (!Primary.UpdateItem(index, item))
        return false;
    // The difference is unsigned and may wrap, yet the sum comes out right: with 20 hits kept and
    // a count going from 5 to 3, the wrapped difference brings the total to 18.
    if (!IsSummaryIndex(index))
        m_keeping.hitsKept += count - before;
    return true;
}

// The same records as AppendFoundItem, AddMatchesAt and SetMatchCountAt
// leave, under one taking of the locks: outside content mode the item keeps
// no count and no matches are kept.
bool SearchResultDataStore::AppendFoundFile(FoundFileRecords& file, bool checked, std::uint64_t& index)
{
    if (IsClosed())
        return false;
    ResultKeeping brought;
    brought.rowsFound = brought.rowsKept = 1;
    // Each entry in setEnds stands for one line of the file. AppendLocked sets both line figures
    // back to zero outside content mode.
    brought.linesFound = brought.linesKept = file.setEnds.size();
    brought.sizeKept = file.size;
    // Hits are counted only when the stored item will carry the count, so a file with 12 matches
    // adds 0 outside content mode.
    brought.hitsKept = ContentMode && file.counted ? file.count : 0;
    return AppendLocked(brought, false, [&](bool content) {
        // The caller's record is changed in place before it is stored, so `file` carries the
        // checked state and possibly the count after the call, even when the append fails.
        ResultItemFile::SetChecked(file, checked);
        if (content && file.counted)
            ResultItemFile::SetMatchCount(file, file.count);
        // The entry with its lines first: the row is listed with all of them
        // or not at all.
        if (content && Content != nullptr && !Content->AppendFoundFile(file))
            return false;
        if (!Primary.AddStoredItem(file.item, index))
            return false;
        Sorted.AppendRow(index);
        return true;
    });
}

void SearchResultDataStore::ClearResults()
{
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    Primary.Clear();
    Sorted.Clear();
    if (IsContentReady())
        Content->Clear();
    // The flags and summary indices describe the rows just removed. Left in place, m_full would
    // refuse the next search's results, and an old summary index could match an ordinary new row.
    // m_warned is not reset, so the warning about an unusable store is given once in the store's
    // lifetime.
    m_keeping = ResultKeeping();
    m_full = false;
    m_lossTold = false;
    m_summaryIndices.clear();
    PublishCount();
}

// --- content matches ------------------------------------------------------

std::uint64_t SearchResultDataStore::GetMatchCount(std::uint64_t row)
{
    // Zero stands for no lines as well as for a closed, busy or locked store, so a caller must not
    // take it as proof that the row has none.
    if (IsClosed() || IsOperationRunning())
        return 0;
    return ReadMatchCount(row, kRowWait);
}

std::uint64_t SearchResultDataStore::ReadMatchCount(std::uint64_t row, Wait wait)
{
    if (!ContentMode)
        return 0;
    // The row is translated under the same locks as the read, so a sort cannot give it another
    // index in between. Content is tested again after its lock is held, because DisableContentMode
    // may have dropped it since the mode was checked.
    OrderedLocks locks(wait);
    std::uint64_t index = 0;
    if (!locks.Take(ItemsLock) || !locks.Take(CountLock) || !locks.Take(ContentLock) || Content == nullptr ||
        !Sorted.GetPrimaryIndex(row, index))
        return 0;
    return Content->GetMatchCount(index);
}

// Unlike GetMatchCount this takes primary indices, not shown rows; they go to Content without
// passing through Sorted.
bool SearchResultDataStore::GetMatchCounts(std::vector<std::uint64_t> indices, std::vector<std::uint64_t>& counts)
{
    return !IsClosed() && !IsOperationRunning() && ReadMatchCounts(indices, counts, kRangeWait);
}

bool SearchResultDataStore::ReadMatchCounts(const std::vector<std::uint64_t>& indices,
                                            std::vector<std::uint64_t>& counts, Wait wait)
{
    if (!ContentMode)
        return false;
    OrderedLocks locks(wait);
    if (!locks.Take(ItemsLock) || !locks.Take(CountLock) || !locks.Take(ContentLock) || Content == nullptr)
        return false;
    Content->GetMatchCounts(indices, counts);
    return true;
}

bool SearchResultDataStore::GetMatch(std::uint64_t row, std::uint64_t n, wxString& text, std::vector<int>& positions)
{
    return !IsClosed() && !IsOperationRunning() && ReadMatch(row, n, text, positions, kRowWait);
}

// `take` is called while all three locks are held, so it must be short and must not call store
// methods that take them.
bool SearchResultDataStore::GetMatches(
    std::uint64_t row, std::uint64_t first, std::uint64_t count,
    const std::function<void(const wxString& text, const std::vector<int>& positions)>& take)
{
    if (IsClosed() || IsOperationRunning() || !ContentMode)
        return false;
    OrderedLocks locks(kRowWait);
    std::uint64_t index = 0;
    return locks.Take(ItemsLock) && locks.Take(CountLock) && locks.Take(ContentLock) && Content != nullptr &&
           Sorted.GetPrimaryIndex(row, index) && Content->GetMatches(index, first, count, take);
}

// The same rules as for GetMatches apply to `take`. Copy the view if the text is needed after the
// callback returns.
bool SearchResultDataStore::GetMatchTexts(
    std::uint64_t row, std::uint64_t first, std::uint64_t count,
    const std::function<void(std::string_view utf8, const wxString& text)>& take)
{
    if (IsClosed() || IsOperationRunning() || !ContentMode)
        return false;
    OrderedLocks locks(kRowWait);
    std::uint64_t index = 0;
    return locks.Take(ItemsLock) && locks.Take(CountLock) && locks.Take(ContentLock) && Content != nullptr &&
           Sorted.GetPrimaryIndex(row, index) && Content->GetMatchTexts(index, first, count, take);
}

bool SearchResultDataStore::ReadMatch(std::uint64_t row, std::uint64_t n, wxString& text, std::vector<int>& positions,
                                      Wait wait)
{
    if (!ContentMode)
        return false;
    OrderedLocks locks(wait);
    std::uint64_t index = 0;
    return locks.Take(ItemsLock) && locks.Take(CountLock) && locks.Take(ContentLock) && Content != nullptr &&
           Sorted.GetPrimaryIndex(row, index) && Content->GetMatch(index, n, text, positions);
}

// Takes a shown row, where AddMatchAt takes a primary index. An empty text counts as no line: the
// call returns false and `n` is not set.
bool SearchResultDataStore::AddMatch(std::uint64_t row, const wxString& text, std::vector<int> positions,
                                     std::uint64_t& n)
{
    if (IsClosed() || IsOperationRunning() || !ContentMode)
        return false;
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    locks.Take(ContentLock);
    std::uint64_t index = 0;
    if (Content == nullptr || !Sorted.GetPrimaryIndex(row, index))
        return false;
    const bool added =
        AppendLines(index, text.empty() ? 0 : 1, [&] { return Content->AddMatch(index, text, positions, n); });
    PublishCount();
    return added;
}

bool SearchResultDataStore::SetItemMatchCount(std::uint64_t row, std::uint64_t count)
{
    if (IsClosed() || IsOperationRunning() || !ContentMode)
        return false;
    // GetItem and UpdateItem each take and release the locks, which cannot be nested. Either may
    // time out, and false then means that the count was not changed.
    SearchResultItem item;
    if (!GetItem(row, item))
        return false;
    item.MatchCount = count;
    return UpdateItem(row, item);
}

// Reads the count stored in the item record, whereas GetMatchCount asks Content about the lines it
// holds for the row.
bool SearchResultDataStore::GetItemMatchCount(std::uint64_t row, std::uint64_t& count)
{
    if (IsClosed() || IsOperationRunning() || !ContentMode)
        return false;
    SearchResultItem item;
    if (!GetItem(row, item))
        return false;
    count = item.MatchCount;
    return true;
}

void SearchResultDataStore::EnableContentMode()
{
    if (IsClosed())
        return;
    std::lock_guard<std::timed_mutex> lock(ContentLock);
    ContentMode = true;
    // Enabling the mode a second time keeps the existing content store and its lines.
    if (Content == nullptr)
        Content = std::make_unique<ResultFileContentDataStore>(BasePath);
}

void SearchResultDataStore::DisableContentMode()
{
    if (IsClosed())
        return;
    std::lock_guard<std::timed_mutex> lock(ContentLock);
    // The mode and the store change under one lock, so whoever takes ContentLock afterwards finds
    // them in agreement. The kept lines are discarded.
    ContentMode = false;
    Content.reset();
}

// --- memory levels --------------------------------------------------------

void SearchResultDataStore::GetMemoryLevels(StoreMemoryLevels& levels)
{
    // A closed store leaves `levels` as the caller passed it; otherwise the earlier contents are
    // replaced entirely.
    if (IsClosed())
        return;
    levels = StoreMemoryLevels();
    levels.StoreName = Name;
    levels.HasRows = GetCount() != 0;
    levels.PrimaryLevel = Primary.GetMemoryLevel();
    levels.SortedLevel = Sorted.GetMemoryLevel();
    std::lock_guard<std::timed_mutex> lock(ContentLock);
    if (IsContentReady())
        Content->GetMemoryLevels(levels);
}

void SearchResultDataStore::SetMemoryLevels(StoreMemoryLevels levels)
{
    if (IsClosed())
        return;
    // Only the content store takes new levels here, so outside content mode the call has no
    // effect.
    std::lock_guard<std::timed_mutex> lock(ContentLock);
    if (IsContentReady())
        Content->SetMemoryLevels(levels);
}

// --- commands of the store thread -----------------------------------------

wxString SearchResultDataStore::PostCommand(int kind, StoreCommand command)
{
    // Returns the command's id, or an empty string when there is no thread. Callers hold PostLock
    // already, so the order is PostLock before ThreadLock; taking them the other way round could
    // deadlock.
    command.Kind = kind;
    command.Store = this;
    std::lock_guard<std::mutex> threadLock(ThreadLock);
    if (Thread == nullptr)
        return {};
    return ResultDataStoreThread::PostCommand(Thread, command, CallerId);
}

void SearchResultDataStore::RequestTransfer()
{
    if (IsClosed() || IsOperationRunning() || IsStoreBusy())
        return;
    // Held from posting until the id is recorded. The thread may finish the command at once, and
    // FinishCommand, which needs this lock, would otherwise find no entry and leave the transfer
    // counted as pending.
    std::lock_guard<std::mutex> lock(PostLock);
    ++m_pendingTransfers;
    const wxString id = PostCommand(STORE_CMD_TRANSFER, StoreCommand());
    if (id.empty())
        --m_pendingTransfers;
    else
        m_pendingCommands[id].kind = STORE_CMD_TRANSFER;
}

bool SearchResultDataStore::Sort(int kind)
{
    if (IsClosed() || IsStoreBusy())
        return false;
    std::lock_guard<std::mutex> lock(PostLock);
    ++m_pendingSorts;
    // Queued before the command is posted, so that the owner hears of the start before the end. If
    // posting fails, the done notice follows directly and the pair stays complete, and the call
    // still returns true.
    QueueOwnerEvent(SEARCH_EVENT_SORT_STARTED);
    StoreCommand command;
    command.SortKind = kind;
    const wxString id = PostCommand(STORE_CMD_SORT, command);
    if (id.empty()) {
        --m_pendingSorts;
        QueueOwnerEvent(SEARCH_EVENT_SORT_DONE);
    } else {
        m_pendingCommands[id].kind = STORE_CMD_SORT;
    }
    return true;
}

void SearchResultDataStore::SaveResults(const wxString& path, const wxString& header, const wxString& searchText,
                                        bool pathsOnly, bool checkedMatchesOnly, bool detailed)
{
    if (IsClosed())
        return;
    StoreCommand command;
    command.Path = path;
    command.Header = header;
    command.SearchText = searchText;
    command.PathsOnly = pathsOnly;
    command.CheckedMatchesOnly = checkedMatchesOnly;
    command.Detailed = detailed;
    PostSave(STORE_CMD_SAVE, command);
}

void SearchResultDataStore::SaveSelection(const wxString& path, const wxString& header, const wxString& searchText,
                                          const SelectionSet& selection, const RowIndex& rowIndex, bool allMatches,
                                          bool noMatchLines)
{
    if (IsClosed())
        return;
    StoreCommand command;
    command.Path = path;
    command.Header = header;
    command.SearchText = searchText;
    command.AllMatches = allMatches;
    command.NoMatchLines = noMatchLines;
    {
        // The store thread reads the selection while it writes.
        OrderedLocks locks(std::nullopt);
        // The selection is copied under ItemsLock, which WriteSelection also takes to read it. The
        // address tests skip the copy when the caller passes the store's own members back.
        locks.Take(ItemsLock);
        if (&selection != &SaveSet)
            SaveSet = selection;
        if (&rowIndex != &SaveRowIndex)
            SaveRowIndex = rowIndex;
    }
    PostSave(STORE_CMD_SAVE_SELECTION, command);
}

void SearchResultDataStore::PostSave(int kind, const StoreCommand& command)
{
    // Made now, so that the store's thread needs no memory to tell how the
    // save ended, whatever it met.
    std::unique_ptr<PayloadEvent> done = MakeOwnerEvent(SEARCH_EVENT_SAVE_DONE, command.Path);
    std::lock_guard<std::mutex> lock(PostLock);
    // Clears an abort meant for an earlier operation, which would otherwise stop this save too.
    m_stopSave = false;
    m_savePath = command.Path;
    ++m_pendingSaves;
    const wxString id = PostCommand(kind, command);
    if (id.empty()) {
        --m_pendingSaves;
        return;
    }
    // The prepared notice waits with the command's entry until OnSaveDone takes it out. If the
    // command is cancelled before it runs, the notice is freed with the entry.
    PendingCommand& pending = m_pendingCommands[id];
    pending.kind = kind;
    pending.saveDone = std::move(done);
}

// Takes none of the store's mutexes, because a running sort or save may hold them until it ends;
// it only asks both to stop.
void SearchResultDataStore::AbortOperation()
{
    Sorted.RequestAbort();
    m_stopSave = true;
}

void SearchResultDataStore::TransferPendingResults()
{
    if (IsClosed() || Handler == nullptr)
        return;
    // The amount is fixed at the start, so a search that keeps adding cannot hold the thread here.
    // Passes are whole: 2500 pending items take three passes, and the last may bring in up to 1000
    // if more have arrived.
    const std::uint64_t count = std::min<std::uint64_t>(Handler->GetPendingCount(), TransferBatchSize);
    for (std::uint64_t moved = 0; moved < count; moved += kTransferPass) {
        std::vector<SearchResultItem> items;
        if (Handler->PopResults(kTransferPass, items))
            AddItems(items);
    }
}

void SearchResultDataStore::DoSort(int kind)
{
    if (IsClosed())
        return;
    // Both locks stay held for the whole sort: timed readers give up and return false, untimed
    // ones wait. WhileSortHoldsRows runs under them too, so it must not call methods that take
    // them.
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    Sorted.Sort(kind);
    if (WhileSortHoldsRows)
        WhileSortHoldsRows();
}

platform::WriteOutcome SearchResultDataStore::WriteResults(const wxString& path, const wxString& header,
                                                           const wxString& searchText, bool pathsOnly,
                                                           bool checkedMatchesOnly, bool detailed)
{
    if (IsClosed())
        return platform::WriteOutcome{};
    // Returns before the item locks are taken, as the export is given the store itself to work
    // with. Saving paths only goes the other way even in content mode, without a header, and there
    // checkedMatchesOnly has no effect.
    if (ContentMode && !pathsOnly)
        return ResultTextExport(*this, searchText).WriteContent(path, header, checkedMatchesOnly);
    // The item file is read while it may grow: hold the item locks.
    OrderedLocks locks(std::nullopt);
    locks.Take(ItemsLock);
    locks.Take(CountLock);
    return Primary.SaveResults(path, pathsOnly ? wxString() : header, detailed, &m_stopSave);
}

platform::WriteOutcome SearchResultDataStore::WriteSelection(const wxString& path, const wxString& /*header*/,
                                                             const wxString& searchText, bool allMatches,
                                                             bool noMatchLines)
{
    if (IsClosed())
        return platform::WriteOutcome{};
    // Works on a copy, so that ItemsLock is free again while the export runs with the store.
    SelectionSet selection;
    {
        OrderedLocks locks(std::nullopt);
        locks.Take(ItemsLock);
        selection = SaveSet;
    }
    return ResultTextExport(*this, searchText).WriteSelection(path, selection, allMatches, noMatchLines);
}

void SearchResultDataStore::OnTransferDone(const wxString& commandId)
{
    FinishCommand(commandId);
}

void SearchResultDataStore::OnSortDone(const wxString& commandId)
{
    FinishCommand(commandId);
}

// May be called twice for one command, by its completion step and by the thread's end event. The
// first call erases the entry and the second finds nothing, so the counter drops once and the
// owner gets one notice.
void SearchResultDataStore::FinishCommand(const wxString& commandId)
{
    std::lock_guard<std::mutex> lock(PostLock);
    const auto found = m_pendingCommands.find(commandId);
    if (found == m_pendingCommands.end())
        return;
    // Copied before the erase, which makes `found` invalid.
    const int kind = found->second.kind;
    m_pendingCommands.erase(found);
    if (kind == STORE_CMD_TRANSFER) {
        --m_pendingTransfers;
        QueueOwnerEvent(SEARCH_EVENT_TRANSFER_DONE);
    } else if (kind == STORE_CMD_SORT) {
        --m_pendingSorts;
        QueueOwnerEvent(SEARCH_EVENT_SORT_DONE);
    } else {
        // A save cancelled before it started: nobody heard of it.
        --m_pendingSaves;
    }
}

void SearchResultDataStore::OnSaveStarted()
{
    std::lock_guard<std::mutex> lock(PostLock);
    QueueOwnerEvent(SEARCH_EVENT_SAVE_STARTED);
}

void SearchResultDataStore::OnSaveDone(const wxString& commandId, const wxString& path,
                                       const platform::WriteOutcome& outcome)
{
    // The reason travels with the event: the window that tells it is the
    // main thread's. The store counts the save as running until its owner
    // has handled it.
    std::lock_guard<std::mutex> lock(PostLock);
    std::unique_ptr<PayloadEvent> done;
    const auto found = m_pendingCommands.find(commandId);
    if (found != m_pendingCommands.end()) {
        done = std::move(found->second.saveDone);
        m_pendingCommands.erase(found);
    }
    // A save whose asking could not record its notice gets one now.
    if (done == nullptr)
        done = MakeOwnerEvent(SEARCH_EVENT_SAVE_DONE, path);
    SetSaveOutcome(*done, outcome);
    // The event queue takes ownership of the event, hence the release.
    QueueEvent(done.release());
}

void SearchResultDataStore::OnOwnerNotice(PayloadEvent& event)
{
    // A copy of its own: the event handled here is marked as handled.
    if (Owner != nullptr) {
        std::unique_ptr<wxEvent> copy(event.Clone());
        // ProcessEvent returns after the owner's handler has run, so the save stops counting as
        // pending only once the owner has dealt with its outcome. Each save-done notice must
        // therefore belong to exactly one counted save.
        Owner->ProcessEvent(*copy);
    }
    if (event.GetId() == SEARCH_EVENT_SAVE_DONE)
        --m_pendingSaves;
}

std::unique_ptr<PayloadEvent> SearchResultDataStore::MakeOwnerEvent(int id, const wxString& path)
{
    auto event = std::make_unique<PayloadEvent>(qorEVT_SEARCH, id);
    // Tells apart the stores that share one owner (compared, never used).
    event->SetEventObject(this);
    event->SetString(path);
    return event;
}

void SearchResultDataStore::QueueOwnerEvent(int id, const wxString& path)
{
    // Every notice goes through the store's own queue, so that the owner
    // hears them in the order they were given, whichever thread gave them.
    QueueEvent(MakeOwnerEvent(id, path).release());
}

void SearchResultDataStore::WarnOnce(const wxString& text)
{
    // Called under the item locks: queueing an event needs no other lock.
    if (!m_warned.exchange(true))
        QueueOwnerEvent(SEARCH_EVENT_WARNING, text);
}

// --- thread control and shutdown -------------------------------------------

void SearchResultDataStore::ClearPendingCommands()
{
    // Commands cancelled here come back as cancelled events, and FinishCommand then lowers their
    // counts.
    std::lock_guard<std::mutex> lock(ThreadLock);
    if (Thread != nullptr)
        Thread->CancelAllCommands();
}

void SearchResultDataStore::Pause()
{
    std::lock_guard<std::mutex> lock(ThreadLock);
    if (Thread != nullptr && !Thread->IsPaused())
        Thread->Pause();
}

void SearchResultDataStore::Resume()
{
    std::lock_guard<std::mutex> lock(ThreadLock);
    if (Thread != nullptr && Thread->IsPaused())
        Thread->Resume();
}

bool SearchResultDataStore::IsPaused()
{
    std::lock_guard<std::mutex> lock(ThreadLock);
    return Thread != nullptr && Thread->IsPaused();
}

// Does not wait for the thread. The owner has to keep events running until the shutdown is
// complete; a second call, or one after the thread has ended, does nothing.
void SearchResultDataStore::Shutdown()
{
    if (ThreadEnded || ShutdownRequested)
        return;
    {
        std::lock_guard<std::mutex> lock(ThreadLock);
        if (Thread != nullptr)
            Thread->Stop();  // resumes a paused thread and cancels every command first
    }
    ShutdownRequested = true;
    // Either of two events completes the shutdown: this poll, if ThreadEnded is set by the time it
    // is handled, or else the thread's exit event.
    QueueEvent(new PayloadEvent(qorEVT_SEARCH, SEARCH_EVENT_SHUTDOWN_POLL));
}

void SearchResultDataStore::OnShutdownPoll(PayloadEvent& /*event*/)
{
    // The thread's exit event completes the shutdown when it comes later.
    if (ThreadEnded)
        ShutdownComplete = true;
}

void SearchResultDataStore::OnThreadCommand(PayloadEvent& event)
{
    // Takes over the payload first, so it is freed on every path, including events that the switch
    // ignores.
    std::unique_ptr<wxClientData> payload(event.GetClientObject());
    switch (event.GetId()) {
    case THREAD_EVENT_EXITED: {
        // The event was queued by a thread that may still be on its way out, so it is joined
        // before it counts as ended. Thread is already null when the destructor has joined it and
        // is handling the leftover events.
        std::lock_guard<std::mutex> lock(ThreadLock);
        if (Thread != nullptr)
            JoinThread();
        ThreadEnded = true;
        if (ShutdownRequested)
            ShutdownComplete = true;
        break;
    }
    case THREAD_COMMAND_END:
    case THREAD_COMMAND_CANCELLED:
        // A command that never reached its completion step (cancelled before
        // it ran) still ends here.
        if (auto* data = dynamic_cast<ThreadCommandEventData*>(payload.get()))
            FinishCommand(data->GetParams().commandId);
        break;
    default:
        break;
    }
}

}  // namespace qor

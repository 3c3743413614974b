#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "search/ResultDataStore.h"
#include "search/ResultFileContentDataStore.h"
#include "search/ResultKeeping.h"
#include "search/ResultsPrimaryDataStore.h"
#include "search/ResultsSortedDataStore.h"
#include "search/StoreCommand.h"
#include "util/PayloadEvent.h"

namespace qor {

class ResultDataStoreThread;
class SearchHandler;
class ResultTextExport;

// The results of one output window. Items live in record files in the base
// folder; in memory the store keeps the row order (8 bytes a row) and, in
// content mode, nothing more: match counts and lines are on disk too.
//
// A store whose disk is full keeps the rows it holds and takes no more until
// it is emptied: every row listed keeps its place and all its lines (a row
// whose lines the disk took only in part goes with them), and what it is
// given meanwhile is counted (TakeLossMessage). Summary rows and their
// lines are still kept, in memory: a few, which count what the list holds.
//
// Threads: the main thread reads rows (timed locks: a read that cannot get
// its locks in time fails and the view retries on its next refresh); the
// store's own thread transfers, sorts and saves; the find thread adds items
// and matches. Locks are always taken in the order items, count, content.
// GetCount never waits: it reads the row count that every change publishes.
//
// Events to the owner (qorEVT_SEARCH): 11004 sort started, 11005 sort done,
// 11006 transfer done, 11007 save started, 11008 save done (string: the
// path; the outcome as SaveOutcomeOf reads it), 11002 a warning text. A
// transfer or sort command that is cancelled before it ran still ends with
// its done event, and its flag is cleared. The events reach the owner on the
// main thread, in the order they were given, and the store counts as saving
// (IsSaving) until the owner has handled the save done event.
class SearchResultDataStore : public ResultDataStore, public wxEvtHandler {
public:
    SearchResultDataStore(wxEvtHandler* owner, SearchHandler* handler, const wxString& basePath);
    ~SearchResultDataStore() override;

    void GetMemoryLevels(StoreMemoryLevels& levels) override;
    void SetMemoryLevels(StoreMemoryLevels levels) override;
    std::uint64_t GetCount() override;
    std::uint64_t GetMatchCount(std::uint64_t row) override;
    bool GetMatchCounts(std::vector<std::uint64_t> indices, std::vector<std::uint64_t>& counts) override;
    bool UpdateItem(std::uint64_t row, const SearchResultItem& item) override;
    bool GetMatch(std::uint64_t row, std::uint64_t n, wxString& text, std::vector<int>& positions) override;
    // GetMatch for the matches first to first + count - 1 of the row, in
    // order, under one taking of the locks: each goes to `take`. False when
    // the row or one of the matches cannot be read.
    bool GetMatches(std::uint64_t row, std::uint64_t first, std::uint64_t count,
                    const std::function<void(const wxString& text, const std::vector<int>& positions)>& take);
    // The same for the matches' texts alone, read in blocks: each as its
    // UTF-8 where the store keeps it so, else (empty UTF-8) as the text.
    bool GetMatchTexts(std::uint64_t row, std::uint64_t first, std::uint64_t count,
                       const std::function<void(std::string_view utf8, const wxString& text)>& take);
    bool GetItem(std::uint64_t row, SearchResultItem& item) override;
    bool GetItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items) override;
    // Records a matching line of the row; true when it was recorded. Waits
    // for the locks: it runs on the find thread.
    bool AddMatch(std::uint64_t row, const wxString& text, std::vector<int> positions, std::uint64_t& n) override;
    bool AddItem(const SearchResultItem& item) override;
    bool AddItems(const std::vector<SearchResultItem>& items) override;
    bool SetItemMatchCount(std::uint64_t row, std::uint64_t count) override;
    bool GetItemMatchCount(std::uint64_t row, std::uint64_t& count) override;
    bool AppendFoundItem(const SearchResultItem& item, std::uint64_t& index) override;
    bool AddMatchAt(std::uint64_t index, const wxString& text, const std::vector<int>& positions) override;
    bool AddMatchesAt(std::uint64_t index, const std::vector<ContentMatch>& matches) override;
    bool SetMatchCountAt(std::uint64_t index, std::uint64_t count) override;
    bool AppendFoundFile(FoundFileRecords& file, bool checked, std::uint64_t& index) override;
    void CountUnkeptMatches(std::uint64_t count) override;
    wxString TakeLossMessage() override;
    ResultKeeping GetKeeping() override;
    bool ReplaceItem(std::uint64_t row, const SearchResultItem& item) override;
    void RequestTransfer() override;
    void TransferPendingResults() override;
    bool Sort(int kind) override;
    bool FillRowIndex(RowIndex& index) override;
    void DoSort(int kind) override;
    void OnTransferDone(const wxString& commandId) override;
    void OnSortDone(const wxString& commandId) override;
    void SaveSelection(const wxString& path, const wxString& header, const wxString& searchText,
                       const SelectionSet& selection, const RowIndex& rowIndex, bool allMatches,
                       bool noMatchLines) override;
    void SaveResults(const wxString& path, const wxString& header, const wxString& searchText, bool pathsOnly,
                     bool checkedMatchesOnly, bool detailed) override;
    platform::WriteOutcome WriteSelection(const wxString& path, const wxString& header, const wxString& searchText,
                                          bool allMatches, bool noMatchLines) override;
    void OnSaveStarted() override;
    void OnSaveDone(const wxString& commandId, const wxString& path, const platform::WriteOutcome& outcome) override;
    platform::WriteOutcome WriteResults(const wxString& path, const wxString& header, const wxString& searchText,
                                        bool pathsOnly, bool checkedMatchesOnly, bool detailed) override;
    void EnableContentMode() override;
    void DisableContentMode() override;
    bool IsContentMode() override { return ContentMode; }
    bool IsPaused() override;
    bool GetPrimaryIndex(std::uint64_t row, std::uint64_t& index) override;
    bool GetPrimaryIndices(std::uint64_t first, std::uint64_t last, std::vector<std::uint64_t>& indices) override;
    wxString GetName() override { return Name; }
    bool IsLoadMode() override { return false; }
    void SetLoadTarget(std::uint64_t target) override { LoadTarget = target; }

    // Empties the rows (and the content matches); waits for a running sort or
    // transfer. Works on a closed store too.
    void ClearResults();
    void ClearPendingCommands();
    void Pause();
    void Resume();
    bool IsStoreBusy() const { return m_pendingTransfers > 0; }
    bool IsOperationRunning() const { return m_pendingSorts > 0; }
    // A save was asked for and its owner has not yet handled its done event.
    bool IsSaving() const { return m_pendingSaves > 0; }
    // The file of the save asked for last (main thread).
    const wxString& GetSavePath() const { return m_savePath; }
    bool IsShutdownComplete() const { return ShutdownComplete; }
    // The handler that receives the store's events.
    wxEvtHandler* GetOwner() const { return Owner; }
    // Asks a running sort to end early (its done event still comes), and a
    // save to give its file up where that leaves the file as it was: a file
    // already changed where it is is written to its end.
    void AbortOperation();
    // Stops the thread; IsShutdownComplete turns true once it has exited.
    void Shutdown();
    // For tests: `hold` runs on the store's thread while a sort holds the
    // rows, so that a test holds the sort as long as it looks, whatever the
    // machine's speed. Set it while no sort runs.
    void SetSortHold(std::function<void()> hold) { WhileSortHoldsRows = std::move(hold); }

private:
    friend class ResultTextExport;
    using Wait = std::optional<std::chrono::milliseconds>;  // nothing: wait as long as it takes

    bool IsClosed() const { return ThreadEnded || ShutdownRequested; }
    bool IsContentReady() const { return ContentMode && Content != nullptr; }

    // The operations behind the public ones, with the lock wait of the caller.
    bool ReadItems(std::uint64_t first, std::uint64_t last, std::vector<SearchResultItem>& items, Wait wait);
    std::uint64_t ReadMatchCount(std::uint64_t row, Wait wait);
    bool ReadMatchCounts(const std::vector<std::uint64_t>& indices, std::vector<std::uint64_t>& counts, Wait wait);
    bool ReadMatch(std::uint64_t row, std::uint64_t n, wxString& text, std::vector<int>& positions, Wait wait);
    bool WriteItem(std::uint64_t row, const SearchResultItem& item, Wait wait);
    bool AppendItems(const std::vector<SearchResultItem>& items, std::vector<std::uint64_t>* indices = nullptr);
    void PublishCount() { RowCount = Primary.GetCount(); }

    wxString PostCommand(int kind, StoreCommand command);
    void PostSave(int kind, const StoreCommand& command);
    // Ends a transfer or sort command (done or discarded): clears its flag
    // and queues its done event, once.
    void FinishCommand(const wxString& commandId);
    std::unique_ptr<PayloadEvent> MakeOwnerEvent(int id, const wxString& path);
    void QueueOwnerEvent(int id, const wxString& path = wxString());
    // Hands a notice to the owner, on the main thread; a save ends with its
    // done notice.
    void OnOwnerNotice(PayloadEvent& event);
    void WarnOnce(const wxString& text);
    // Runs `append` (told whether the store is in content mode) under the
    // locks that appending takes, once the item file is known to exist
    // (else warns once and appends nothing), and publishes the new count.
    // The append brings `brought` (its lines only in content mode): counted
    // as found, and as kept when it succeeds. A store that failed to keep an
    // append runs no more of them, but for summary rows (`summary`).
    bool AppendLocked(ResultKeeping brought, bool summary, const std::function<bool(bool content)>& append);
    // The same for `lines` lines of the row of primary index `index` that
    // `add` records, under the locks of content operations.
    bool AppendLines(std::uint64_t index, std::uint64_t lines, const std::function<bool()>& add);
    // A record the disk did not take: the store keeps its whole rows only
    // (the row of `cutIndex`, when its lines were cut short, goes), takes
    // no more results, and holds the records still to come in memory.
    void StopAtFullDisk(std::optional<std::uint64_t> cutIndex);
    bool IsSummaryIndex(std::uint64_t index) const;

    void OnThreadCommand(PayloadEvent& event);
    void OnShutdownPoll(PayloadEvent& event);
    void JoinThread();

    std::atomic<bool> ContentMode{false};
    std::function<void()> WhileSortHoldsRows;
    wxString Name;
    std::timed_mutex CountLock;
    ResultsPrimaryDataStore Primary;
    std::timed_mutex ItemsLock;
    ResultsSortedDataStore Sorted;
    std::mutex ThreadLock;
    ResultDataStoreThread* Thread = nullptr;
    std::unique_ptr<ResultFileContentDataStore> Content;
    std::timed_mutex ContentLock;
    SearchHandler* const Handler;
    wxEvtHandler* const Owner;
    std::mutex PostLock;
    const wxString CallerId;
    std::atomic<bool> ThreadEnded{false};
    std::atomic<bool> ShutdownComplete{false};
    const wxString BasePath;
    std::atomic<bool> ShutdownRequested{false};
    SelectionSet SaveSet;
    RowIndex SaveRowIndex;
    std::uint64_t LoadTarget = 0;

    std::atomic<std::uint64_t> RowCount{0};
    // A command of the store's thread not yet ended.
    struct PendingCommand {
        int kind = STORE_CMD_SORT;
        std::unique_ptr<PayloadEvent> saveDone;  // a save's done notice, made when it was asked for
    };
    std::map<wxString, PendingCommand> m_pendingCommands;  // by id
    std::atomic<int> m_pendingTransfers{0};
    std::atomic<int> m_pendingSorts{0};
    std::atomic<int> m_pendingSaves{0};
    std::atomic<bool> m_stopSave{false};  // the running save is to be given up
    wxString m_savePath;
    std::atomic<bool> m_warned{false};
    // Under the item locks, since the store was last emptied:
    ResultKeeping m_keeping;
    bool m_full = false;      // a record could not be written: no more results are taken
    bool m_lossTold = false;  // TakeLossMessage gave its message
    std::vector<std::uint64_t> m_summaryIndices;
};

}  // namespace qor

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include <wx/event.h>
#include <wx/stopwatch.h>

#include "search/SearchCriteria.h"
#include "search/SearchDataStoreQueue.h"
#include "search/SearchHandler.h"
#include "search/StoreMemoryPlanner.h"
#include "search/StoreMemoryPlanner.h"
#include "util/PayloadEvent.h"

namespace qor {

class SearchItemTest;
class SearchThread;

// Runs file-name searches on its own search thread. The back ends hand every
// item to TestItem; items that pass wait in the result queue until a result
// store takes them. The queue is bounded: when it is full the search thread
// waits for the store (or for a stop), so a walk faster than the store does
// not pile up results in memory. The owner calls Shutdown and waits for
// IsThreadEnded before it deletes the manager.
class SearchManager : public wxEvtHandler, public SearchHandler {
public:
    // `ownerPanel` receives the finished and warning events (may be null).
    SearchManager(int mode, wxEvtHandler* ownerPanel, const wxString& basePath);
    ~SearchManager() override;

    void StartSearch(SearchCriteria criteria) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPaused() override { return Paused; }
    std::uint64_t GetPendingCount() override;
    bool PopResult(SearchResultItem& item) override;
    bool PopResults(std::uint64_t max, std::vector<SearchResultItem>& items) override;
    void ClearPending() override;
    bool TestItem(SearchResultItem& item) override;
    bool RejectsFileName(const wxString& name) override;
    void AddResult(const SearchResultItem& item) override;
    void AddResults(const std::vector<SearchResultItem>& items) override;
    void AddResultBatch(std::vector<SearchResultItem>& items) override;
    bool TryAddResultBatch(std::vector<SearchResultItem>& items) override;
    void SetStatusText(const wxString& text) override;
    wxString GetStatusText() override;
    void ReportWarning(const wxString& text) override;
    void SearchFinished() override;
    void GetSummaryItem(SearchResultItem& item, std::uint32_t& elapsedMs) override;
    SearchCriteria GetCriteria() override;
    void AttachStore(SearchResultDataStore* store) override;
    void CreateQueue(int level, std::uint64_t a, std::uint64_t b) override;
    bool PlanStoreMemory(SearchCriteria criteria) override;
    std::uint32_t GetPlanValue1() override { return static_cast<std::uint32_t>(Planner.Plan.Value1); }
    std::uint32_t GetPlanValue2() override { return static_cast<std::uint32_t>(Planner.Plan.Value2); }
    std::uint32_t GetPlanValue3() override { return static_cast<std::uint32_t>(Planner.Plan.Value3); }
    std::uint32_t GetPlanValue4() override { return static_cast<std::uint32_t>(Planner.Plan.Value4); }
    void CreateDefaultQueue() override;
    wxString GetBasePath() override { return BasePath; }
    int GetMode() override { return Mode; }
    void SetMode(int mode) override { Mode = mode; }
    std::uint64_t GetUserValue() override { return UserValue; }
    void SetUserValue(std::uint64_t value) override { UserValue = value; }
    // Results go to the queue only: there is no result file to report on.
    wxString TakePendingMessage() override { return wxString(); }
    bool IsSearching() override { return Searching; }
    std::uint64_t GetWrittenBeyondFirst100() override { return 0; }
    void FlushWriter() override {}
    void CloseWriter() override {}
    std::uint32_t GetElapsedTime() override { return ElapsedMs; }
    std::uint64_t GetWrittenCount() override { return 0; }
    bool AreRemotePathsReady() override { return RemotePathsReady; }

    void Shutdown();
    bool IsThreadEnded() const { return ShutdownComplete; }

    std::uint64_t GetFilesFound() const { return FilesFound; }
    std::uint64_t GetFoldersFound() const { return FoldersFound; }
    // The most results the queue holds before the search thread waits.
    void SetPendingLimit(std::uint64_t items);

    // Remote listings the search needs are present; written by the owners.
    std::atomic<bool> RemotePathsReady{false};

private:
    void PostSearchCommands();
    void WakeBlockedPush();
    void OnThreadEvent(PayloadEvent& event);
    void OnShutdownPoll(PayloadEvent& event);
    // Notes the thread's exit event as it is queued, from any thread, so the
    // shutdown poll stops waiting the moment the thread has gone.
    void QueueEvent(wxEvent* event) override;

    std::atomic<bool> Paused{false};
    SearchCriteria Criteria;
    std::recursive_mutex ThreadLock;
    std::atomic<SearchThread*> Thread{nullptr};
    wxString ThreadIdText;
    wxString CallerId;
    std::unique_ptr<SearchDataStoreQueue> Queue;
    std::mutex QueueLock;
    std::condition_variable QueueSpace;
    std::uint64_t m_pendingLimit;
    // Under QueueLock: moves on when a stop or a new search releases the
    // results that wait for room, which are then dropped.
    std::uint64_t m_pushGeneration = 0;
    // Waits, under `lock` on QueueLock, while the queue is full; false when a
    // stop or a new search released the wait and the results are dropped.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock);
    std::recursive_mutex StartLock;
    wxEvtHandler* OwnerPanel;
    std::atomic<bool> Searching{false};
    std::timed_mutex StatusLock;
    wxString StatusText;
    wxStopWatch Stopwatch;
    std::atomic<std::uint32_t> ElapsedMs{0};
    std::atomic<bool> ThreadEnded{false};
    std::atomic<bool> ShutdownComplete{false};
    bool ShutdownStarted = false;
    std::mutex m_exitLock;
    std::condition_variable m_exitQueued;
    bool m_exitEventQueued = false;
    int Mode;
    std::uint64_t UserValue = 0;
    std::mutex m_testLock;
    std::shared_ptr<const SearchItemTest> m_test;
    std::shared_ptr<const SearchItemTest> CurrentTest();
    std::atomic<std::uint64_t> FilesFound{0};
    std::atomic<std::uint64_t> FoldersFound{0};
    StoreMemoryPlanner Planner{this};
};

}  // namespace qor

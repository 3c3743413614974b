#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "search/SearchResultItem.h"

struct SearchCriteria;

namespace qor {

class SearchResultDataStore;

// The interface of the search manager that the search thread's executor, the
// search back ends, the result stores and the setup panel call. Implemented by
// qor::SearchManager; it holds nothing but the folder of the result files.
class SearchHandler {
public:
    explicit SearchHandler(const wxString& basePath) : BasePath(basePath) {}
    virtual ~SearchHandler() = default;

    SearchHandler(const SearchHandler&) = delete;
    SearchHandler& operator=(const SearchHandler&) = delete;

    virtual void StartSearch(SearchCriteria criteria) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPaused() = 0;
    // Results waiting for the result store.
    virtual std::uint64_t GetPendingCount() = 0;
    virtual bool PopResult(SearchResultItem& item) = 0;
    // Moves up to `max` of the oldest results to the end of `items`; false
    // when none was waiting.
    virtual bool PopResults(std::uint64_t max, std::vector<SearchResultItem>& items) = 0;
    virtual void ClearPending() = 0;
    // The per-item test of the running search: true rejects the item.
    virtual bool TestItem(SearchResultItem& item) = 0;
    // True when the per-item test would reject any file of this name, so
    // that a back end need not read its status.
    virtual bool RejectsFileName(const wxString& /*name*/) { return false; }
    virtual void AddResult(const SearchResultItem& item) = 0;
    virtual void AddResults(const std::vector<SearchResultItem>& items) = 0;
    // Adds every item of `items` in order and leaves the list empty. The
    // manager takes the list's array itself when nothing is waiting, and hands
    // back an emptied one of its own, so a back end that gathers its results
    // copies none of them.
    virtual void AddResultBatch(std::vector<SearchResultItem>& items)
    {
        AddResults(items);
        items.clear();
    }
    // The same when it needs no copy, which is when no result waits in the
    // queue and all fit; else nothing is done. True when the items were added.
    virtual bool TryAddResultBatch(std::vector<SearchResultItem>& /*items*/) { return false; }
    virtual void SetStatusText(const wxString& text) = 0;
    virtual wxString GetStatusText() = 0;
    virtual void ReportWarning(const wxString& text) = 0;
    // Called by the executor after each search command.
    virtual void SearchFinished() = 0;
    virtual void GetSummaryItem(SearchResultItem& item, std::uint32_t& elapsedMs) = 0;
    virtual SearchCriteria GetCriteria() = 0;
    virtual void AttachStore(SearchResultDataStore* store) = 0;
    virtual void CreateQueue(int level, std::uint64_t a, std::uint64_t b) = 0;
    virtual bool PlanStoreMemory(SearchCriteria criteria) = 0;
    virtual std::uint32_t GetPlanValue1() = 0;
    virtual std::uint32_t GetPlanValue2() = 0;
    virtual std::uint32_t GetPlanValue3() = 0;
    virtual std::uint32_t GetPlanValue4() = 0;
    virtual void CreateDefaultQueue() = 0;
    virtual wxString GetBasePath() = 0;
    virtual int GetMode() = 0;
    virtual void SetMode(int mode) = 0;
    virtual std::uint64_t GetUserValue() = 0;
    virtual void SetUserValue(std::uint64_t value) = 0;
    virtual wxString TakePendingMessage() = 0;
    virtual bool IsSearching() = 0;
    virtual std::uint64_t GetWrittenBeyondFirst100() = 0;
    virtual void FlushWriter() = 0;
    virtual void CloseWriter() = 0;
    virtual std::uint32_t GetElapsedTime() = 0;
    virtual std::uint64_t GetWrittenCount() = 0;
    virtual bool AreRemotePathsReady() = 0;

protected:
    wxString BasePath;
};

}  // namespace qor

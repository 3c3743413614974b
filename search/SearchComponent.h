#pragma once

#include <atomic>


#include "search/SearchHandler.h"
#include "util/thread.h"

struct SearchCriteria;

namespace qor {

// A back end of the file-name search. Run walks the search paths of the
// criteria on the calling thread, hands every file or folder it meets to the
// handler's TestItem, adds those not rejected with AddResult, keeps the status
// line current and reports problems with ReportWarning. Stop may come from
// any thread; Run returns soon after it.
class SearchComponent {
public:
    virtual ~SearchComponent() = default;

    virtual void Stop() { StopRequested = true; }
    virtual int Run(const SearchCriteria& criteria, SearchHandler* handler) = 0;
    virtual bool IsStopped() const { return StopRequested; }
    virtual bool IsFolderWalk() const = 0;
    virtual bool IsIndexSearch() const { return !IsFolderWalk(); }

protected:
    // The check a back end makes before each entry: it also lets a paused
    // search thread rest here until it is resumed.
    bool ShouldStop() const
    {
        RestIfPaused();
        return IsStopped();
    }

    // Hands a finished item to the per-item test and adds it when it passes;
    // a back end that was stopped adds nothing more.
    void Offer(SearchResultItem& item, SearchHandler* handler) const
    {
        if (!IsStopped() && !handler->TestItem(item) && !IsStopped())
            handler->AddResult(item);
    }

    std::atomic<bool> StopRequested{false};
};

}  // namespace qor

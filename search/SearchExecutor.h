#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "search/SearchComponent.h"
#include "util/thread.h"

namespace qor {

struct SearchCommandRequest;

// Runs the search commands of the search thread: waits for the remote
// listings the search needs, runs the back end that the command's search
// method names and tells the handler that the command finished.
class SearchExecutor : public ThreadCommandTarget {
public:
    void Cancel() override;
    void ClearCancel() override { CancelRequested = false; }
    ~SearchExecutor() override;
    bool Execute(ThreadCommandParams* params) override;
    bool CanExecute(const ThreadCommandParams* params) const override;

private:
    void Run(const SearchCommandRequest& request);
    // Replaces the back end; the component stays until the next command so
    // that a late Cancel still reaches it.
    void SetComponent(SearchComponent* component);

    std::atomic<bool> CancelRequested{false};
    std::mutex m_componentLock;  // Cancel runs on the owner's thread
    std::unique_ptr<SearchComponent> Component;
};

}  // namespace qor

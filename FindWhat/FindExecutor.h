#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "FindWhat/FindBrokerRequest.h"
#include "util/thread.h"

namespace qor {

// Runs the find thread's commands: waits until the request's remote search
// paths are downloaded, runs the search component of the request's kind and
// tells the broker that the request is done.
class FindExecutor : public ThreadCommandTarget {
public:
    explicit FindExecutor(FindComponentFactory factory);

    void Cancel() override;
    void ClearCancel() override { m_stop = false; }
    ~FindExecutor() override;
    bool Execute(ThreadCommandParams* params) override;
    bool CanExecute(const ThreadCommandParams* params) const override;

    bool Run(FindBrokerRequest* request);

private:
    // Replaces the component; it stays until the next request so that a late
    // Cancel still reaches it.
    void SetComponent(std::unique_ptr<FindComponent> component);

    FindComponentFactory m_factory;
    std::atomic<bool> m_stop{false};
    std::mutex m_componentLock;  // Cancel runs on the owner's thread
    std::unique_ptr<FindComponent> m_component;
};

}  // namespace qor

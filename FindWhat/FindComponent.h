#pragma once

#include "search/SearchRequest.h"

namespace qor {

class FindBrokerInterface;

// One search that the find thread runs for a request: find in files or find
// duplicates. Stop may be called from another thread while Run works; the
// component checks its flag between files and folders and returns early.
class FindComponent {
public:
    virtual ~FindComponent() = default;
    virtual void Stop() = 0;
    virtual void Run(SearchRequest& request, FindBrokerInterface* broker) = 0;
    virtual bool IsStopped() const = 0;
};

}  // namespace qor

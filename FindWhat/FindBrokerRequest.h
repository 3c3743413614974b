#pragma once

#include <functional>
#include <memory>

#include "FindWhat/FindComponent.h"
#include "FindWhat/FindOutputTarget.h"
#include "search/SearchRequest.h"

namespace qor {

class FindBrokerInterface;

// The input of one find-thread command: the broker that queued it and a copy
// of the caller's request. The executor takes it and frees it after the run.
struct FindBrokerRequest {
    FindBrokerInterface* broker = nullptr;
    SearchRequest request;
};

// Makes the search component that runs a request of the given kind; null for
// a kind that has none.
using FindComponentFactory =
    std::function<std::unique_ptr<FindComponent>(const SearchRequest& request, FindBrokerInterface* broker)>;

// The program's components: the find-in-files worker, reporting to `target`,
// for find-in-files requests and the duplicate finder for find-duplicates
// requests.
std::unique_ptr<FindComponent> CreateFindComponent(const SearchRequest& request, FindBrokerInterface* broker,
                                                   const FindOutputTarget& target);
// CreateFindComponent with `target`, as the broker calls it.
FindComponentFactory FindComponentsFor(const FindOutputTarget& target);

}  // namespace qor

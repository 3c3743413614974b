/*
 * Picks the search component by the request's kind and wraps that choice, with an output target,
 * into a factory that can be called for each request.
 */
#include "FindWhat/FindBrokerRequest.h"
#include "FindWhat/ovFindDuplicate.h"
#include "FindWhat/ovFindWhat.h"

namespace qor {

std::unique_ptr<FindComponent> CreateFindComponent(const SearchRequest& request, FindBrokerInterface* broker,
                                                   const FindOutputTarget& target)
{
    if (request.Kind == SRK_FIND_IN_FILES)
        return std::make_unique<ovFindWhat>(target);
    if (request.Kind == SRK_FIND_DUPLICATES)
        return std::make_unique<ovFindDuplicate>(broker);
    return nullptr;
}

FindComponentFactory FindComponentsFor(const FindOutputTarget& target)
{
    // Captured by value, so the factory does not depend on the caller's `target` object; the frame
    // and stores it points to are not copied and must outlive the searches.
    return [target](const SearchRequest& request, FindBrokerInterface* broker) {
        return CreateFindComponent(request, broker, target);
    };
}

}  // namespace qor

#include "FindWhat/FindBrokerRequest.h"
#include "FindWhat/ovFindDuplicate.h"

namespace qor {

std::unique_ptr<FindComponent> CreateFindComponent(const SearchRequest& request, FindBrokerInterface* broker)
{
    if (request.Kind == SRK_FIND_DUPLICATES)
        return std::make_unique<ovFindDuplicate>(broker);
    return nullptr;
}

}  // namespace qor

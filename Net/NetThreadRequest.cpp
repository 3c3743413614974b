#include "Net/NetThreadRequest.h"

#include <set>

namespace qor::ThreadRequestRegistry {

namespace {

std::set<const void*>& Requests()
{
    static std::set<const void*> requests;
    return requests;
}

}  // namespace

std::mutex& Lock()
{
    static std::mutex lock;
    return lock;
}

void Add(const void* request)
{
    std::lock_guard lock(Lock());
    Requests().insert(request);
}

void Remove(const void* request)
{
    std::lock_guard lock(Lock());
    Requests().erase(request);
}

bool Contains(const void* request)
{
    return Requests().count(request) != 0;
}

}  // namespace qor::ThreadRequestRegistry

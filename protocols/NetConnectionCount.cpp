/*
 * Keeps one process-wide tally of connections per account, with a single mutex held around each
 * change and each read. Only accounts with a positive count stay in the map.
 */
#include "protocols/NetConnectionCount.h"

#include <map>
#include <mutex>

namespace qor {

namespace {

std::mutex& CountLock()
{
    static std::mutex lock;
    return lock;
}

std::map<wxString, int>& Counts()
{
    static std::map<wxString, int> counts;
    return counts;
}

}  // namespace

void CountNetConnection(const wxString& accountId, int change)
{
    std::lock_guard lock(CountLock());
    std::map<wxString, int>& counts = Counts();
    // A new account starts at 0; the sum is copied because the erase below destroys the entry.
    const int count = counts[accountId] += change;
    if (count <= 0)
        counts.erase(accountId);
}

int OpenNetConnections(const wxString& accountId)
{
    std::lock_guard lock(CountLock());
    const auto found = Counts().find(accountId);
    return found == Counts().end() ? 0 : found->second;
}

}  // namespace qor

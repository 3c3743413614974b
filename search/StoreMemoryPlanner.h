#pragma once

#include <atomic>
#include <cstdint>
#include <map>

#include <wx/string.h>

#include "search/SearchCriteria.h"
#include "search/StoreMemoryLevels.h"

namespace qor {

class SearchHandler;
class SearchResultDataStore;

// How many queued results one transfer command of a result store moves at
// most; 0 until the first memory plan sets it.
extern std::atomic<std::uint32_t> TransferBatchSize;

enum MemoryBudgetType {
    MBT_QUEUE = 0,
    MBT_PRIMARY = 1,
    MBT_SORTED = 2,
    MBT_CONTENT1 = 3,
    MBT_CONTENT2 = 4,
    MBT_CONTENT3 = 5,
};

// Bytes allowed to a part at a level; 0 for any other type or level.
std::uint32_t MemoryBudget(int type, int level);
// The memory a store with these levels needs.
std::uint32_t MemoryOf(const StoreMemoryLevels& levels);

// The levels of the manager's queue and of the target store.
struct PlanLevels {
    std::int32_t QueueLevel = 0;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    std::uint64_t Value3 = 0;
    std::uint64_t Value4 = 0;
    std::int32_t QueueValue1 = 0;
    std::int32_t QueueValue2 = 0;
    std::map<wxString, StoreMemoryLevels> Entries;

    void Reset();
};

// Chooses, before a search fills a store, the memory level of each of the
// store's parts so that the whole program stays inside 2 GiB (the stores here
// keep no caches and size nothing from the levels), replaces the manager's
// result queue and sets the transfer batch size.
class StoreMemoryPlanner {
public:
    static constexpr std::uint32_t kReserve = 0xC800000;  // 200 MiB for the rest of the program

    explicit StoreMemoryPlanner(SearchHandler* manager) : Manager(manager) {}

    void AttachStore(SearchResultDataStore* store);
    // Makes the plan for `criteria`, then applies it. Always false.
    bool PlanStoreMemory(const SearchCriteria& criteria);

    SearchHandler* Manager;
    PlanLevels Plan;
    std::map<wxString, SearchResultDataStore*> Stores;
    wxString TargetName;
    SearchCriteria Criteria;

private:
    void MakePlan(const SearchCriteria& criteria);
    void PlanSearch(std::uint32_t budget, bool content);
    void ApplyPlan();
};

}  // namespace qor

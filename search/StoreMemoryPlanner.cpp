/*
 * Shares out a fixed memory budget between the result queue and the store that a search fills.
 * MakePlan takes off what the other filled stores report and chooses levels, and ApplyPlan then
 * creates the queue and hands the target its levels. Plan and TargetName carry the choice from one
 * to the other, so planning must come first.
 */
#include "search/StoreMemoryPlanner.h"

#include "search/SearchHandler.h"
#include "search/SearchResultDataStore.h"

namespace qor {

std::atomic<std::uint32_t> TransferBatchSize{0};

namespace {

constexpr std::uint32_t kMiB = 1048576;
// In MiB: the row is the memory type, the column the level from 0 to 3.
constexpr std::uint32_t kBudgets[6][4] = {
    {1, 50, 75, 100},  // result queue
    {1, 10, 200, 500}, // primary store
    {1, 10, 25, 100},  // sorted store
    {1, 10, 25, 25},   // first file-content store
    {10, 10, 25, 25},  // second file-content store
    {1, 10, 25, 25},   // third file-content store
};

}  // namespace

std::uint32_t MemoryBudget(int type, int level)
{
    if (type < 0 || type > 5 || level < 0 || level > 3)
        return 0;
    return kBudgets[type][level] * kMiB;
}

// Level 0 still costs its table entry. Primary and sorted at level 3 make 600 MiB; content mode
// with its three levels at 3 adds 75.
std::uint32_t MemoryOf(const StoreMemoryLevels& levels)
{
    std::uint32_t bytes = MemoryBudget(MBT_PRIMARY, levels.PrimaryLevel) + MemoryBudget(MBT_SORTED, levels.SortedLevel);
    if (levels.ContentMode)
        bytes += MemoryBudget(MBT_CONTENT1, levels.ContentLevel1) + MemoryBudget(MBT_CONTENT2, levels.ContentLevel2) +
                 MemoryBudget(MBT_CONTENT3, levels.ContentLevel3);
    return bytes;
}

void PlanLevels::Reset()
{
    QueueLevel = Value1 = Value2 = 1;
    Value3 = Value4 = 0;
    QueueValue1 = QueueValue2 = 0;
    Entries.clear();
}

void StoreMemoryPlanner::AttachStore(SearchResultDataStore* store)
{
    // The map keeps a plain pointer under the store's name, so a later store of the same name
    // takes the place of the earlier one.
    if (Manager->GetMode() == 0 && store != nullptr)
        Stores[store->GetName()] = store;
}

bool StoreMemoryPlanner::PlanStoreMemory(const SearchCriteria& criteria)
{
    MakePlan(criteria);
    ApplyPlan();
    return false;
}

void StoreMemoryPlanner::MakePlan(const SearchCriteria& criteria)
{
    Criteria = criteria;
    TransferBatchSize = 1000;
    std::uint32_t budget = 0x80000000u - kReserve;
    Plan.Reset();
    TargetName = Criteria.ResultStoreName;
    if (Manager->GetMode() == 0) {
        for (const auto& [name, store] : Stores) {
            // The target's present use is not taken off, because its levels are about to be
            // replaced.
            if (name == TargetName || store->GetCount() == 0)
                continue;
            StoreMemoryLevels report;
            store->GetMemoryLevels(report);
            budget -= MemoryOf(report);
        }
    }
    // The name flag wins when both are set. A name search by another method keeps the plan as
    // Reset left it, with queue level 1.
    if ((Criteria.Flags & SCF_NAME_SEARCH) != 0) {
        if (Criteria.SearchMethod == SM_FOLDER_WALK || Criteria.SearchMethod == SM_WINDOWS_INDEX)
            PlanSearch(budget, false);
    } else if ((Criteria.Flags & SCF_CONTENT_RESULTS) != 0) {
        PlanSearch(budget, true);
    }
}

void StoreMemoryPlanner::PlanSearch(std::uint32_t budget, bool content)
{
    Plan.QueueLevel = 3;
    std::uint32_t available = budget - MemoryBudget(MBT_QUEUE, 3);
    if (content) {
        StoreMemoryLevels& entry = Plan.Entries[TargetName];
        entry.ContentLevel1 = entry.ContentLevel2 = entry.ContentLevel3 = 3;
        available -= MemoryBudget(MBT_CONTENT1, 3) + MemoryBudget(MBT_CONTENT2, 3) + MemoryBudget(MBT_CONTENT3, 3);
    }
    // Takes the highest level whose sorted and primary budgets together stay strictly below what
    // is left: with 400 MiB, level 3 (600) fails and level 2 (225) is taken. When even level 1
    // (20) doesn't fit, both levels stay 0.
    for (int level = 3; level >= 1; --level) {
        if (MemoryBudget(MBT_SORTED, level) + MemoryBudget(MBT_PRIMARY, level) < available) {
            StoreMemoryLevels& entry = Plan.Entries[TargetName];
            entry.PrimaryLevel = entry.SortedLevel = level;
            return;
        }
    }
}

void StoreMemoryPlanner::ApplyPlan()
{
    Manager->CreateQueue(Plan.QueueLevel, static_cast<std::uint64_t>(Plan.QueueValue1),
                         static_cast<std::uint64_t>(Plan.QueueValue2));
    for (const auto& [name, store] : Stores) {
        if (name == TargetName)
            store->SetMemoryLevels(Plan.Entries[TargetName]);
    }
}

}  // namespace qor

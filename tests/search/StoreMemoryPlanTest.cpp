/*
 * Checks how memory levels turn into bytes and how the planner assigns levels before a search. The
 * second test attaches two stores to one planner and names only one in the criteria, so any effect
 * on the other shows up. The plan is checked first for several flag and method pairs, then through
 * its effect on stored matches.
 */
#include <gtest/gtest.h>

#include "search/StoreMemoryPlanner.h"
#include "tests/search/StoreFixture.h"
#include "tests/support/EventPump.h"

namespace {

using namespace olvex::test;
constexpr std::uint32_t MiB = 1048576;

TEST(StoreMemoryPlanTest, BudgetsAndTheMemoryOfAReport)
{
    struct Case {
        int type;
        int level;
        std::uint32_t bytes;
    };
    const Case cases[] = {
        {qor::MBT_QUEUE, 0, 1 * MiB},      {qor::MBT_QUEUE, 3, 100 * MiB},    {qor::MBT_PRIMARY, 2, 200 * MiB},
        {qor::MBT_PRIMARY, 3, 500 * MiB},  {qor::MBT_SORTED, 3, 100 * MiB},   {qor::MBT_CONTENT1, 3, 25 * MiB},
        {qor::MBT_CONTENT2, 0, 10 * MiB},  {qor::MBT_CONTENT3, 1, 10 * MiB},  {6, 1, 0},
        {qor::MBT_SORTED, 4, 0},           {-1, 0, 0},
    };
    // Types 6 and -1 and level 4 lie outside the known ranges and give a budget of 0.
    for (const Case& c : cases)
        EXPECT_EQ(qor::MemoryBudget(c.type, c.level), c.bytes) << c.type << "/" << c.level;

    StoreMemoryLevels report;
    EXPECT_EQ(qor::MemoryOf(report), 2 * MiB) << "a store with rows reports level 0: 2 MiB";
    report.ContentLevel2 = 3;
    EXPECT_EQ(qor::MemoryOf(report), 2 * MiB) << "content levels count only in content mode";
    // The same levels now count: content mode adds 1 + 25 + 1 MiB to the 2 MiB, 29 MiB in all.
    report.ContentMode = true;
    EXPECT_EQ(qor::MemoryOf(report), 2 * MiB + 1 * MiB + 25 * MiB + 1 * MiB);
}

TEST_F(StoreFixture, PlansLevelsForTheTargetStoreOnly)
{
    // Shares the fixture's owner, manager and folder, so only its name tells it apart from the
    // target.
    qor::SearchResultDataStore other(&owner, &manager, dir.WxPath());
    qor::StoreMemoryPlanner planner(&manager);
    planner.AttachStore(&store);
    planner.AttachStore(&other);
    // Both stores hold a row, so an empty store cannot be the reason why one is left out.
    Fill({MakeItem("row")});
    ASSERT_TRUE(other.AddItem(MakeItem("other row")));

    struct Case {
        std::uint64_t flags;
        int method;
        int queue;
        int primary;
        int content;
    };
    // The columns are flags, method, then the expected queue, primary and content levels. Queue 1
    // with zeros after it is the result when nothing is planned; content levels rise only for a
    // content search.
    const Case cases[] = {
        {SCF_NAME_SEARCH, SM_FOLDER_WALK, 3, 3, 0},
        {SCF_NAME_SEARCH, SM_WINDOWS_INDEX, 3, 3, 0},
        {SCF_NAME_SEARCH, SM_AUTOMATIC, 1, 0, 0},  // no usable path: nothing planned
        {SCF_NAME_SEARCH | SCF_CONTENT_RESULTS, SM_AUTOMATIC, 1, 0, 0},
        {SCF_CONTENT_RESULTS, SM_AUTOMATIC, 3, 3, 3},
        {0, SM_FOLDER_WALK, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SearchCriteria criteria;
        criteria.Flags = c.flags;
        criteria.SearchMethod = c.method;
        criteria.ResultStoreName = store.GetName();
        // Zeroed before each case because it is shared by the whole program; the 1000 below then
        // has to come from this call.
        qor::TransferBatchSize = 0;
        EXPECT_FALSE(planner.PlanStoreMemory(criteria));
        EXPECT_EQ(qor::TransferBatchSize, 1000u);
        const StoreMemoryLevels& entry = planner.Plan.Entries[store.GetName()];
        EXPECT_EQ(planner.Plan.QueueLevel, c.queue) << c.flags << "/" << c.method;
        EXPECT_EQ(entry.PrimaryLevel, c.primary) << c.flags << "/" << c.method;
        EXPECT_EQ(entry.SortedLevel, c.primary);
        EXPECT_EQ(entry.ContentLevel1, c.content);
        EXPECT_EQ(entry.ContentLevel3, c.content);
        EXPECT_EQ(planner.Plan.Entries.size(), 1u) << "the other store gets no entry";
    }

    // Applying levels starts the target's content files anew, and only the
    // target's.
    store.EnableContentMode();
    other.EnableContentMode();
    // Content mode is switched on before the clearing and refilling, so the matches below go into
    // stores set up for content.
    store.ClearResults();
    other.ClearResults();
    Fill({MakeItem("row")});
    ASSERT_TRUE(other.AddItem(MakeItem("other row")));
    std::uint64_t n = 0;
    // Each store gets one match on its row 0, which makes a lost content file visible as a count
    // of 0.
    ASSERT_TRUE(store.AddMatch(0, "1: x", {}, n));
    ASSERT_TRUE(other.AddMatch(0, "1: y", {}, n));
    SearchCriteria content;
    content.Flags = SCF_CONTENT_RESULTS;
    content.ResultStoreName = store.GetName();
    // Planning also applies the levels: the target loses its match, while the other store keeps
    // its own.
    planner.PlanStoreMemory(content);
    EXPECT_EQ(store.GetMatchCount(0), 0u);
    EXPECT_EQ(other.GetMatchCount(0), 1u);

    StoreMemoryLevels report;
    other.GetMemoryLevels(report);
    EXPECT_EQ(report.StoreName, other.GetName());
    EXPECT_TRUE(report.HasRows);
    EXPECT_FALSE(report.ContentMode);

    // The fixture ends only its own store, so this one has to be shut down and waited for before
    // it leaves scope.
    other.Shutdown();
    EXPECT_TRUE(PumpUntil([&] { return other.IsShutdownComplete(); }));
}

}  // namespace

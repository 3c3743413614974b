#include "search/SearchDataStoreQueue.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchDataStoreQueue, TakesTheOldestItemsFirst)
{
    qor::SearchDataStoreQueue queue;
    std::vector<SearchResultItem> out;
    SearchResultItem item;
    EXPECT_FALSE(queue.PopMany(3, out));
    EXPECT_FALSE(queue.PopFront(item));
    for (int i = 0; i < 5; ++i) {
        item.Size = i;
        queue.Push(item);
    }
    ASSERT_TRUE(queue.PopMany(3, out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].Size, 0u);
    EXPECT_EQ(out[2].Size, 2u);
    EXPECT_EQ(queue.Count(), 2u);
    ASSERT_TRUE(queue.PopFront(item));
    EXPECT_EQ(item.Size, 3u);
}

// Items taken and added in turns, in runs of every length, one by one or a
// whole list at once (which an empty queue takes without a copy), come out in
// the order they went in, however the queue reuses its memory.
TEST(SearchDataStoreQueue, KeepsTheOrderWhileItemsComeAndGo)
{
    qor::SearchDataStoreQueue queue;
    std::uint64_t pushed = 0, popped = 0;
    std::vector<SearchResultItem> out, batch;
    SearchResultItem item;
    for (std::uint64_t round = 1; round <= 40; ++round) {
        for (std::uint64_t i = 0; i < round % 7 + 1; ++i) {
            item.Size = pushed++;
            if (round % 2 == 0)
                batch.push_back(item);
            else
                queue.Push(item);
        }
        queue.PushAll(batch);
        ASSERT_TRUE(batch.empty());
        out.clear();
        if (round % 3 == 0 && queue.PopFront(item))
            out.push_back(item);
        else
            queue.PopMany(round % 5, out);
        for (const SearchResultItem& taken : out)
            ASSERT_EQ(taken.Size, popped++);
        ASSERT_EQ(queue.Count(), pushed - popped);
    }
    out.clear();
    ASSERT_TRUE(queue.PopMany(pushed, out));
    for (const SearchResultItem& taken : out)
        ASSERT_EQ(taken.Size, popped++);
    EXPECT_EQ(popped, pushed);
    EXPECT_EQ(queue.Count(), 0u);
}

}  // namespace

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

}  // namespace

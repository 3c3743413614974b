#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "search/RecordEnds.h"

namespace {

// Ends across several chunks, with steps that fit a chunk's 4-byte offsets
// and steps that do not (at a chunk's first record, within one, at the
// largest offset a chunk keeps and one past it), read back beside whole
// offsets, after cutting back and growing again, and after a clear.
TEST(RecordEndsTest, EveryEndReadsBackWhateverItsDistanceFromTheChunk)
{
    constexpr std::uint64_t kFits = 0xFFFFFFFEull;
    const std::vector<std::uint64_t> steps = {0, 1, 2, 100, kFits, kFits + 1, 1ull << 40, 7, 4096, kFits - 3};
    for (int round = 0; round < 2; ++round) {
        qor::RecordEnds ends;
        std::vector<std::uint64_t> expected;
        std::uint64_t end = 0;
        for (std::size_t record = 0; record < 3 * 4096 + 17; ++record) {
            // Steps vary from record to record; a large one also falls at
            // the first records of the second and third chunks.
            // The first three ends lie at the largest offset a chunk keeps
            // and just past it.
            const bool chunkStart = record == 4096 || record == 8192;
            if (record < 3)
                end = kFits + record;
            else
                end += chunkStart ? (1ull << 33) : steps[(record * 7 + round) % steps.size()];
            ends.push_back(end);
            expected.push_back(end);
        }
        ASSERT_EQ(ends.size(), expected.size());
        for (std::size_t record = 0; record < expected.size(); ++record)
            ASSERT_EQ(ends[record], expected[record]) << record;
        EXPECT_EQ(ends.back(), expected.back());
        // Cut back within a chunk, at a chunk's edge and before a wide end,
        // the ends kept read as before and new ones follow them.
        for (const std::size_t count : {expected.size() - 5, std::size_t{8192}, std::size_t{4097}, std::size_t{2}}) {
            ends.truncate(count);
            expected.resize(count);
            ASSERT_EQ(ends.size(), count);
            for (std::uint64_t step : {std::uint64_t{3}, kFits + 1}) {
                ends.push_back(expected.back() + step);
                expected.push_back(expected.back() + step);
            }
            for (std::size_t record = 0; record < expected.size(); ++record)
                ASSERT_EQ(ends[record], expected[record]) << count << " " << record;
        }
        ends.clear();
        EXPECT_TRUE(ends.empty());
        ends.push_back(5);
        EXPECT_EQ(ends[0], 5u);
        EXPECT_EQ(ends.size(), 1u);
    }
}

}  // namespace

#include "search/BytePairSearch.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/TextFrequency.h"

namespace {

bool Takes(const PairByte& byte, std::uint8_t value)
{
    return value == byte.value || value == byte.other;
}

// One place at a time: what the search must find.
size_t FindSlowly(const std::vector<std::uint8_t>& data, size_t from, size_t limit, const PairByte& first,
                  const PairByte& second)
{
    for (size_t start = from; start < limit; ++start)
        if (Takes(first, data[start + first.offset]) && Takes(second, data[start + second.offset]))
            return start;
    return limit;
}

TEST(BytePairSearchTest, FindsTheFirstPlaceWhereBothBytesStand)
{
    const std::string text = "the cat sat on the mat; The Cat, THE CAT";
    const std::vector<std::uint8_t> data(text.begin(), text.end());
    struct Case {
        PairByte first;
        PairByte second;
        size_t from;
        size_t expected;
    };
    const size_t limit = data.size() - 2;
    const std::vector<Case> cases{
        {{0, 'c', 'c'}, {2, 't', 't'}, 0, 4},        // "cat"
        {{0, 'c', 'c'}, {2, 't', 't'}, 5, limit},    // no other in lower case: the limit
        {{0, 'c', 'C'}, {2, 't', 'T'}, 5, 28},       // either case: "Cat"
        {{1, 'a', 'A'}, {0, 'c', 'C'}, 29, 37},      // offsets in either order: "CAT"
        {{0, 'm', 'm'}, {0, 'm', 'm'}, 0, 19},       // one byte alone
        {{0, 'q', 'q'}, {1, 'x', 'x'}, 0, limit},    // nowhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindBytePair(data.data(), c.from, limit, c.first, c.second), c.expected) << c.from;
}

// Every start around the sixteen-byte steps, and limits that cut them, in
// bytes of few values and of every value, the high ones included.
TEST(BytePairSearchTest, AgreesWithTheSlowSearchEverywhere)
{
    std::mt19937 random(2026);
    std::vector<std::uint8_t> data(300);
    for (int round = 0; round < 200; ++round) {
        const unsigned alphabet = round % 2 == 0 ? 4 : 256;
        const auto anyByte = [&] { return static_cast<std::uint8_t>(0xFE + random() % alphabet); };
        for (std::uint8_t& byte : data)
            byte = anyByte();
        const PairByte first{random() % 8, anyByte(), anyByte()};
        const PairByte second{random() % 8, anyByte(), anyByte()};
        const size_t limit = data.size() - 8 - random() % 40;
        for (size_t from = 0; from <= limit; from += 1 + random() % 7)
            ASSERT_EQ(FindBytePair(data.data(), from, limit, first, second), FindSlowly(data, from, limit, first, second))
                << round << " " << from;
    }
}

TEST(BytePairSearchTest, TheSecondKeyIsTheRarestOfTheOthers)
{
    const std::string text = "return";
    EXPECT_EQ(RarestCharIndex(text), 3u);                            // u
    EXPECT_EQ(SecondRarestCharIndex(text, RarestCharIndex(text)), 0u); // the first r
    EXPECT_EQ(SecondRarestCharIndex(std::string("x"), 0), 0u);
    EXPECT_EQ(SecondRarestCharIndex(std::string("zz"), 0), 1u);
}

// Lengths around the sixteen-byte steps and the 255 steps after which the
// byte counters are summed, every byte the one counted or none of them.
TEST(BytePairSearchTest, CountsABytesOccurrences)
{
    std::mt19937 random(7);
    for (const size_t length : {0, 1, 15, 16, 17, 255 * 16 - 1, 255 * 16, 255 * 16 + 17, 20000}) {
        for (const int fill : {0, 1, 2}) {
            std::vector<std::uint8_t> data(length);
            for (std::uint8_t& byte : data)
                byte = fill == 0 ? '\n' : fill == 1 ? 'x' : static_cast<std::uint8_t>(random() % 4 == 0 ? '\n' : random());
            EXPECT_EQ(CountByte(data.data(), data.size(), '\n'),
                      static_cast<size_t>(std::count(data.begin(), data.end(), '\n')))
                << length << " " << fill;
        }
    }
}

}  // namespace

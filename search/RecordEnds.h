#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qor {

// The end offsets of a record file's records, grown a chunk of 4,096 at a
// time: no reallocation copies them, no spare half is kept, and a chunk is
// one allocation. A chunk keeps each end as 4 bytes counted from the end of
// the record before the chunk: half the memory of whole offsets, and half
// the fresh pages a long search touches. An end that does not fit (a chunk
// of records longer than 4 GB) is kept whole beside the chunks.
class RecordEnds {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint64_t operator[](std::size_t record) const
    {
        const Chunk& chunk = m_chunks[record >> kShift];
        const std::uint32_t offset = chunk.offsets[record & kMask];
        if (offset != kWide)
            return chunk.base + offset;
        return std::lower_bound(m_wide.begin(), m_wide.end(), std::make_pair(record, std::uint64_t{0}))->second;
    }
    std::uint64_t back() const { return (*this)[m_size - 1]; }
    void push_back(std::uint64_t end)
    {
        if ((m_size >> kShift) == m_chunks.size())
            m_chunks.push_back({empty() ? 0 : back(), std::make_unique_for_overwrite<std::uint32_t[]>(kChunk)});
        Chunk& chunk = m_chunks.back();
        const std::uint64_t offset = end - chunk.base;
        if (offset < kWide) {
            chunk.offsets[m_size & kMask] = static_cast<std::uint32_t>(offset);
        } else {
            chunk.offsets[m_size & kMask] = kWide;
            m_wide.emplace_back(m_size, end);
        }
        ++m_size;
    }
    void clear()
    {
        m_chunks.clear();
        m_wide.clear();
        m_size = 0;
    }
    // Keeps the first `count` ends (nothing changes when there are no more).
    void truncate(std::size_t count)
    {
        if (count >= m_size)
            return;
        m_size = count;
        m_chunks.resize((count + kMask) >> kShift);
        while (!m_wide.empty() && m_wide.back().first >= count)
            m_wide.pop_back();
    }
    // The memory the ends take.
    std::size_t Bytes() const
    {
        return m_chunks.size() * (sizeof(Chunk) + kChunk * sizeof(std::uint32_t)) +
               m_wide.size() * sizeof(m_wide.front());
    }

private:
    static constexpr std::size_t kShift = 12;
    static constexpr std::size_t kChunk = std::size_t{1} << kShift;
    static constexpr std::size_t kMask = kChunk - 1;
    static constexpr std::uint32_t kWide = ~std::uint32_t{0};

    struct Chunk {
        std::uint64_t base;  // the end of the record before the chunk's first
        std::unique_ptr<std::uint32_t[]> offsets;
    };
    std::vector<Chunk> m_chunks;
    // The ends that do not fit a chunk's offsets, by record, in order.
    std::vector<std::pair<std::size_t, std::uint64_t>> m_wide;
    std::size_t m_size = 0;
};

}  // namespace qor

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace qor {

// The end offsets of a record file's records, grown a chunk of 4,096 at a
// time: no reallocation copies them, no spare half is kept, and a chunk is
// one allocation (a deque makes one for every 64).
class RecordEnds {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::uint64_t operator[](std::size_t record) const { return m_chunks[record >> kShift][record & kMask]; }
    std::uint64_t back() const { return (*this)[m_size - 1]; }
    void push_back(std::uint64_t end)
    {
        if ((m_size >> kShift) == m_chunks.size())
            m_chunks.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(kChunk));
        m_chunks[m_size >> kShift][m_size & kMask] = end;
        ++m_size;
    }
    void clear()
    {
        m_chunks.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t kShift = 12;
    static constexpr std::size_t kChunk = std::size_t{1} << kShift;
    static constexpr std::size_t kMask = kChunk - 1;

    std::vector<std::unique_ptr<std::uint64_t[]>> m_chunks;
    std::size_t m_size = 0;
};

}  // namespace qor

#pragma once

#include <atomic>
#include <vector>

#include "FindWhat/DuplicateFileEntry.h"

// Compares the contents of two rows of the same size byte for byte, block by
// block, reading each by its recorded size; the stop flag is checked between
// blocks. A row that cannot be read, or ends early, differs from every other.
class ContentComparer {
public:
    static constexpr size_t BlockSize = 65536;
    enum class Outcome { Same, Different, Stopped };

    explicit ContentComparer(const std::atomic<bool>& stop) : m_stop(stop) {}

    Outcome Compare(const DuplicateFileEntry& a, const DuplicateFileEntry& b);

private:
    const std::atomic<bool>& m_stop;
    std::vector<char> m_bufferA = std::vector<char>(BlockSize);
    std::vector<char> m_bufferB = std::vector<char>(BlockSize);
};

#pragma once

#include <functional>
#include <vector>

#include "FindWhat/DuplicateFileEntry.h"

// Compares the contents of two rows of the same size byte for byte, block by
// block, reading each by its recorded size; the stop flag is checked between
// blocks. A row that cannot be read, or ends early, differs from every other.
// One comparer serves one thread at a time.
class ContentComparer {
public:
    static constexpr size_t BlockSize = 65536;
    enum class Outcome { Same, Different, Stopped };

    explicit ContentComparer(std::function<bool()> isStopped) : m_isStopped(std::move(isStopped)) {}

    Outcome Compare(const DuplicateFileEntry& a, const DuplicateFileEntry& b);

private:
    std::function<bool()> m_isStopped;
    std::vector<char> m_bufferA = std::vector<char>(BlockSize);
    std::vector<char> m_bufferB = std::vector<char>(BlockSize);
};

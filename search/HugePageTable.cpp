#include "search/HugePageTable.h"

#include <new>

#include <sys/mman.h>

namespace qor {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

// A mapping of whole huge pages is placed on their boundaries.
HugePageMemory::HugePageMemory(std::size_t bytes)
    : m_bytes(bytes < kHugePage ? bytes : (bytes + kHugePage - 1) / kHugePage * kHugePage)
{
    if (m_bytes == 0)
        return;
    m_data = ::mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m_data == MAP_FAILED) {
        m_data = nullptr;
        throw std::bad_alloc();
    }
    // Only advice: without huge pages the memory works the same.
    ::madvise(m_data, m_bytes, MADV_HUGEPAGE);
}

HugePageMemory::~HugePageMemory()
{
    if (m_data != nullptr)
        ::munmap(m_data, m_bytes);
}

}  // namespace qor

#pragma once

#include <cstddef>
#include <type_traits>

namespace qor {

// Memory mapped straight from the system, on huge pages where it gives them
// (filling it then takes one page fault per 2 MB rather than one per 4 KB:
// faults are dear on a virtual machine, and threads filling one table wait
// for each other's). Left unset; unmapped when destroyed. Throws
// std::bad_alloc when the system has no room.
class HugePageMemory {
public:
    explicit HugePageMemory(std::size_t bytes);
    ~HugePageMemory();
    HugePageMemory(const HugePageMemory&) = delete;
    HugePageMemory& operator=(const HugePageMemory&) = delete;

    void* Data() const { return m_data; }

private:
    void* m_data = nullptr;
    std::size_t m_bytes = 0;
};

// A table of `count` trivial items on such memory, left unset.
template <class T>
class HugePageTable {
    static_assert(std::is_trivial_v<T>);

public:
    explicit HugePageTable(std::size_t count) : m_memory(count * sizeof(T)) {}

    T* Data() const { return static_cast<T*>(m_memory.Data()); }
    T& operator[](std::size_t at) const { return Data()[at]; }

private:
    HugePageMemory m_memory;
};

}  // namespace qor

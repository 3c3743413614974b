/*
 * Maps one private block of memory, hands it out front to back and checks each access against its
 * end. Commit has to succeed first: until then the size is 0, so Bytes refuses a non-empty range
 * and Allocate a non-zero count. Release and the Put methods reach memory through the check in
 * Bytes. WorkAreaSize needs no area; it picks a size from a document's length and leading bytes.
 */
#include "docconv/WorkArea.h"

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

#include "docconv/ConversionFault.h"

WorkArea::~WorkArea()
{
    if (m_base)
        ::munmap(m_base, m_size);
}

bool WorkArea::Commit(std::uint64_t size)
{
    // An area is committed once: a second call fails and keeps the first mapping.
    if (m_base || size < kHeaderSize || size > SIZE_MAX)
        return false;
    void* base = ::mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        return false;
    m_base = static_cast<std::uint8_t*>(base);
    m_size = size;
    m_free = kHeaderSize;
    return true;
}

std::uint64_t WorkArea::Allocate(std::uint64_t count, std::uint64_t alignment)
{
    // Rounds up: m_free 70 with alignment 8 gives 77 & ~7 = 72.
    const std::uint64_t start = (m_free + alignment - 1) & ~(alignment - 1);
    // A start below m_free means the sum wrapped; comparing count with the remainder avoids a
    // second overflow.
    if (start < m_free || start > m_size || count > m_size - start)
        RaiseConversionFault();
    m_free = start + count;
    return start;
}

std::uint8_t* WorkArea::Bytes(std::uint64_t offset, std::uint64_t count)
{
    if (offset > m_size || count > m_size - offset)
        RaiseConversionFault();
    return m_base + offset;
}

void WorkArea::Release(std::uint64_t offset, std::uint64_t count)
{
    Bytes(offset, count);
    const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    // Rounding inwards spares neighbours on shared pages: with 4096-byte pages, offset 100 and
    // count 9000 release only 4096 to 8192.
    const std::uint64_t first = (offset + page - 1) / page * page;
    const std::uint64_t end = (offset + count) / page * page;
    if (end > first)
        ::madvise(m_base + first, static_cast<size_t>(end - first), MADV_DONTNEED);
}

void WorkArea::PutU16(std::uint64_t offset, std::uint16_t value)
{
    // Low byte first, whatever the host's byte order.
    std::uint8_t* p = Bytes(offset, 2);
    p[0] = static_cast<std::uint8_t>(value);
    p[1] = static_cast<std::uint8_t>(value >> 8);
}

void WorkArea::PutU32(std::uint64_t offset, std::uint32_t value)
{
    std::uint8_t* p = Bytes(offset, 4);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

namespace {

// Text compresses well: a package's text may be many times its size.
constexpr std::uint64_t kPackageFactor = 32;
constexpr std::uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool StartsWith(const std::uint8_t* head, std::uint64_t size, const void* prefix, std::uint64_t length)
{
    return size >= length && std::memcmp(head, prefix, length) == 0;
}

}  // namespace

std::uint64_t WorkAreaSize(const std::uint8_t* head, std::uint64_t size)
{
    constexpr std::uint64_t k4MiB = 0x400000, k8MiB = 0x800000, k16MiB = 0x1000000;
    // Size 10000 gives 12288 * 4 = 49152; size 0 still gives 16384.
    const std::uint64_t d = ((size + 4096) & ~std::uint64_t{4095}) * 4;
    if (StartsWith(head, size, kCompoundSignature, sizeof kCompoundSignature))
        return size < k4MiB ? 4 * d : size < k8MiB ? 2 * d : d;
    if (StartsWith(head, size, "%PDF", 4))
        return size < k4MiB ? 32 * d : size < k8MiB ? 4 * d : size < k16MiB ? 2 * d : d;
    if (StartsWith(head, size, "PK", 2))
        return kPackageFactor * d;  // the text of a package inflates from its parts
    return d;
}

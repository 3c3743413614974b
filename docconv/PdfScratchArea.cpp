/*
 * Manages one anonymous mapping that is replaced, not extended, when it must grow: earlier
 * pointers then become invalid and their bytes are not carried over.
 */
#include "docconv/PdfScratchArea.h"

#include <sys/mman.h>

#include "docconv/ConversionFault.h"

PdfScratchArea::~PdfScratchArea()
{
    if (m_base)
        ::munmap(m_base, m_size);
}

std::uint8_t* PdfScratchArea::Reserve(std::uint64_t size)
{
    if (size <= m_size && m_base)
        return m_base;
    if (m_base)
        ::munmap(m_base, m_size);
    // Reset before mapping, so that after a failure the destructor does not unmap the old range
    // again.
    m_base = nullptr;
    m_size = 0;
    // mmap rejects a length of zero, hence at least one byte.
    void* base = ::mmap(nullptr, static_cast<size_t>(size ? size : 1), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (base == MAP_FAILED)
        RaiseConversionFault();
    m_base = static_cast<std::uint8_t*>(base);
    m_size = size ? size : 1;
    return m_base;
}

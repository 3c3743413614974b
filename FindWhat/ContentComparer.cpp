/*
 * Reads two rows in step and stops at the first block that differs or cannot be read in full.
 */
#include "FindWhat/ContentComparer.h"

#include <algorithm>
#include <cstring>

#include "FindWhat/EntryContentReader.h"

ContentComparer::Outcome ContentComparer::Compare(const DuplicateFileEntry& a, const DuplicateFileEntry& b)
{
    if (a.Size != b.Size)
        return Outcome::Different;
    EntryContentReader readerA(a);
    EntryContentReader readerB(b);
    for (uint64_t left = a.Size; left > 0;) {
        if (m_isStopped())
            return Outcome::Stopped;
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left, BlockSize));
        if (readerA.ReadBlock(m_bufferA.data(), wanted) != wanted ||
            readerB.ReadBlock(m_bufferB.data(), wanted) != wanted ||
            std::memcmp(m_bufferA.data(), m_bufferB.data(), wanted) != 0)
            return Outcome::Different;
        left -= wanted;
    }
    // Two rows of size 0 skip the loop, so whether both readers are in order alone decides that
    // they are the same.
    return readerA.IsOk() && readerB.IsOk() ? Outcome::Same : Outcome::Different;
}

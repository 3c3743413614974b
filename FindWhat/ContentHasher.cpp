/*
 * Feeds a row's content block by block into one reused hash state and turns the way the loop ended
 * into the digest's status.
 */
#include "FindWhat/ContentHasher.h"

#include <algorithm>
#include <new>

#include <xxhash.h>

#include "FindWhat/EntryContentReader.h"

ContentHasher::ContentHasher(std::function<bool()> isStopped)
    : m_isStopped(std::move(isStopped)), m_state(XXH3_createState())
{
    if (m_state == nullptr)
        throw std::bad_alloc();
}

ContentHasher::~ContentHasher()
{
    XXH3_freeState(m_state);
}

ContentDigest ContentHasher::Hash(const DuplicateFileEntry& entry)
{
    using State = ContentDigest::State;
    if (m_isStopped())
        return {State::Stopped};
    EntryContentReader reader(entry);
    // The state still holds the previous row's data, which would otherwise enter this hash.
    XXH3_64bits_reset(m_state);
    // Only the recorded size is read: a small file costs one read.
    uint64_t left = entry.Size;
    while (reader.IsOk() && left > 0) {
        const size_t wanted = static_cast<size_t>(std::min<uint64_t>(left, BlockSize));
        if (reader.ReadBlock(m_buffer.data(), wanted) != wanted)
            break;
        XXH3_64bits_update(m_state, m_buffer.data(), wanted);
        left -= wanted;
        // Not asked after the last block: a hash that is already complete is kept even if the
        // search stops then.
        if (left > 0 && m_isStopped())
            return {State::Stopped};
    }
    if (!reader.IsOk() || left > 0)
        return {State::Unreadable};
    return {State::Hashed, XXH3_64bits_digest(m_state)};
}

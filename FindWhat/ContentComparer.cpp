#include "FindWhat/ContentComparer.h"

#include <cstring>

#include <nettle/sha2.h>

#include "FindWhat/EntryContentReader.h"

int ContentComparer::FindIdentical(const DuplicateFileEntry& entry, const std::vector<ContentCandidate>& candidates,
                                   ContentDigests& mine)
{
    if (candidates.size() == 1 && !candidates[0].Digests->Head && !candidates[0].Digests->Unreadable) {
        switch (CompareDirectly(entry, *candidates[0].Entry)) {
        case Outcome::Same: return 0;
        case Outcome::Stopped: return Stopped;
        case Outcome::Different: return NoMatch;
        }
    }
    for (size_t i = 0; i < candidates.size(); ++i) {
        ContentDigests& theirs = *candidates[i].Digests;
        for (bool whole : {false, true}) {
            if (whole && entry.Size <= BlockSize)
                return static_cast<int>(i);  // the first block was all of it
            const Outcome own = EnsureDigest(entry, mine, whole);
            if (own != Outcome::Same)
                return own == Outcome::Stopped ? Stopped : NoMatch;
            const Outcome other = EnsureDigest(*candidates[i].Entry, theirs, whole);
            if (other == Outcome::Stopped)
                return Stopped;
            if (other == Outcome::Different)
                break;
            if ((whole ? mine.Whole : mine.Head) != (whole ? theirs.Whole : theirs.Head))
                break;
            if (whole)
                return static_cast<int>(i);
        }
    }
    return NoMatch;
}

ContentComparer::Outcome ContentComparer::CompareDirectly(const DuplicateFileEntry& a, const DuplicateFileEntry& b)
{
    if (a.Size != b.Size)
        return Outcome::Different;
    EntryContentReader readerA(a);
    EntryContentReader readerB(b);
    uint64_t total = 0;
    while (readerA.IsOk() && readerB.IsOk()) {
        if (m_stop)
            return Outcome::Stopped;
        const size_t gotA = readerA.ReadBlock(m_bufferA.data(), BlockSize);
        const size_t gotB = readerB.ReadBlock(m_bufferB.data(), BlockSize);
        if (gotA != gotB || std::memcmp(m_bufferA.data(), m_bufferB.data(), gotA) != 0)
            return Outcome::Different;
        total += gotA;
        if (gotA < BlockSize)
            break;
    }
    const bool complete = readerA.IsOk() && readerB.IsOk() && total == a.Size;
    return complete ? Outcome::Same : Outcome::Different;
}

ContentComparer::Outcome ContentComparer::EnsureDigest(const DuplicateFileEntry& entry, ContentDigests& digests,
                                                       bool whole)
{
    if (digests.Unreadable)
        return Outcome::Different;
    if (whole ? digests.Whole.has_value() : digests.Head.has_value())
        return Outcome::Same;
    EntryContentReader reader(entry);
    sha256_ctx context;
    sha256_init(&context);
    uint64_t total = 0;
    while (reader.IsOk()) {
        if (m_stop)
            return Outcome::Stopped;
        const size_t got = reader.ReadBlock(m_bufferA.data(), BlockSize);
        sha256_update(&context, got, reinterpret_cast<const uint8_t*>(m_bufferA.data()));
        total += got;
        if (!whole || got < BlockSize)
            break;
    }
    const uint64_t expected = whole ? entry.Size : std::min<uint64_t>(entry.Size, BlockSize);
    if (!reader.IsOk() || total != expected) {
        digests.Unreadable = true;
        return Outcome::Different;
    }
    ContentDigests::Digest digest;
    sha256_digest(&context, digest.size(), digest.data());
    (whole ? digests.Whole : digests.Head) = digest;
    return Outcome::Same;
}

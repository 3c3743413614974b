#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

#include "FindWhat/DuplicateFileEntry.h"

// What the comparer has learnt of one representative's content, kept so that
// a file is read as few times as a search can manage.
struct ContentDigests {
    using Digest = std::array<uint8_t, 32>;  // SHA-256
    std::optional<Digest> Head;              // of the first block
    std::optional<Digest> Whole;
    bool Unreadable = false;
};

struct ContentCandidate {
    const DuplicateFileEntry* Entry;
    ContentDigests* Digests;
};

// Finds the representative with the same content as a new file among
// representatives of its size. A single representative is compared with the
// file directly, block by block; with more, the digest of the first block
// sorts out most of them and only the rest are read whole. The stop flag is
// checked between blocks.
class ContentComparer {
public:
    static constexpr size_t BlockSize = 65536;
    static constexpr int NoMatch = -1;
    static constexpr int Stopped = -2;

    explicit ContentComparer(const std::atomic<bool>& stop) : m_stop(stop) {}

    // The index in `candidates` of the one whose content equals `entry`'s,
    // NoMatch (also when `entry` cannot be read), or Stopped. The candidates
    // have the entry's size. `own` receives what was learnt of the entry's
    // content, for the entry to keep when it becomes a representative.
    int FindIdentical(const DuplicateFileEntry& entry, const std::vector<ContentCandidate>& candidates,
                      ContentDigests& own);

private:
    enum class Outcome { Same, Different, Stopped };

    Outcome CompareDirectly(const DuplicateFileEntry& a, const DuplicateFileEntry& b);
    // Fills the head (or whole) digest of `digests` when missing; Different
    // stands for a content that cannot be read.
    Outcome EnsureDigest(const DuplicateFileEntry& entry, ContentDigests& digests, bool whole);

    const std::atomic<bool>& m_stop;
    std::vector<char> m_bufferA = std::vector<char>(BlockSize);
    std::vector<char> m_bufferB = std::vector<char>(BlockSize);
};

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FindWhat/DuplicateFileEntry.h"

struct XXH3_state_s;

// What is known of a row's content once it has been read for the duplicates
// search. Equal hashes only point at a likely duplicate: the contents are
// then compared byte for byte.
struct ContentDigest {
    enum class State : uint8_t { Unknown, Hashed, Unreadable, Stopped };
    State Status = State::Unknown;
    uint64_t Hash = 0;
};

// Hashes the whole content of rows with a buffer and state of its own, so
// that each hashing thread keeps one and allocates nothing per file. A row
// is read by its recorded size: a file that cannot be opened, or that ends
// before that size, is unreadable.
class ContentHasher {
public:
    static constexpr size_t BlockSize = 65536;

    // `isStopped` is asked before every block; it may rest while the search
    // is paused.
    explicit ContentHasher(std::function<bool()> isStopped);
    ~ContentHasher();
    ContentHasher(const ContentHasher&) = delete;
    ContentHasher& operator=(const ContentHasher&) = delete;

    ContentDigest Hash(const DuplicateFileEntry& entry);

private:
    std::function<bool()> m_isStopped;
    std::vector<char> m_buffer = std::vector<char>(BlockSize);
    XXH3_state_s* m_state;
};

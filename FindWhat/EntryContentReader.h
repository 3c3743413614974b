#pragma once

#include <cstddef>
#include <memory>

#include "FindWhat/DuplicateFileEntry.h"

class TarArchiveReader;

// Reads the content of a duplicates row: a file on disk (a link is never
// followed) or an entry of a plain tar archive, read from the archive
// without extracting or changing it.
class EntryContentReader {
public:
    explicit EntryContentReader(const DuplicateFileEntry& entry);
    ~EntryContentReader();
    EntryContentReader(const EntryContentReader&) = delete;
    EntryContentReader& operator=(const EntryContentReader&) = delete;

    bool IsOk() const { return m_ok; }

    // Fills `buffer` with up to `size` bytes; fewer only at the end of the
    // content or on a read error (then IsOk() turns false).
    size_t ReadBlock(char* buffer, size_t size);

private:
    int m_fd = -1;
    std::unique_ptr<TarArchiveReader> m_tar;
    bool m_ok = false;
};

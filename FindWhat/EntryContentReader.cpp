/*
 * Opens a file on disk, or advances a tar reader to the wanted entry, and serves the bytes of both
 * through one loop.
 */
#include "FindWhat/EntryContentReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include <wx/log.h>

#include "FindWhat/TarArchiveReader.h"
#include "platform/FileNameConversion.h"

EntryContentReader::EntryContentReader(const DuplicateFileEntry& entry)
{
    if (!entry.InArchive) {
        m_fd = ::open(platform::NativeName(entry.FullPath), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        m_ok = m_fd >= 0;
        return;
    }
    // Silences wxWidgets' log messages while this constructor scans the archive; failure shows
    // only in m_ok.
    wxLogNull quiet;
    m_tar = std::make_unique<TarArchiveReader>(entry.ArchivePath());
    while (std::unique_ptr<wxTarEntry> tarEntry = m_tar->Next()) {
        // Stopping here leaves the archive positioned at this entry's data for ReadBlock. If no
        // entry matches, m_ok stays false.
        if (!tarEntry->IsDir() && TarEntryRequestName(*tarEntry) == entry.InnerPath) {
            m_ok = true;
            return;
        }
    }
}

EntryContentReader::~EntryContentReader()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

size_t EntryContentReader::ReadBlock(char* buffer, size_t size)
{
    size_t filled = 0;
    while (m_ok && filled < size) {
        size_t got;
        if (m_tar) {
            got = m_tar->Read(buffer + filled, size - filled);
            m_ok = !m_tar->Failed();
        } else {
            const ssize_t n = ::read(m_fd, buffer + filled, size - filled);
            // An interrupted read has moved no data and is simply repeated. Short reads also loop,
            // so a block is filled unless the content ends or fails.
            if (n < 0 && errno == EINTR)
                continue;
            m_ok = n >= 0;
            got = n > 0 ? static_cast<size_t>(n) : 0;
        }
        if (got == 0)
            break;
        filled += got;
    }
    return filled;
}

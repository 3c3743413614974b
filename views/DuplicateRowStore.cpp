#include "views/DuplicateRowStore.h"
#include "platform/FileNameConversion.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

DuplicateRowStore::~DuplicateRowStore()
{
    Close();
}

void DuplicateRowStore::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_lineEnds.clear();
    m_pending.clear();
    m_written = 0;
    m_flushAt = kFlushSize;
    m_writeFailed = false;
}

bool DuplicateRowStore::Open(const wxString& path)
{
    Close();
    m_path = path;
    // Never through a link planted in the temporary folder.
    m_fd = ::open(platform::NativeName(path), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    return m_fd >= 0;
}

bool DuplicateRowStore::Reset()
{
    return Open(m_path);
}

bool DuplicateRowStore::Flush()
{
    const char* data = m_pending.data();
    std::size_t left = m_pending.size();
    auto at = static_cast<off_t>(m_written);
    while (left > 0) {
        const ssize_t done = ::pwrite(m_fd, data, left, at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A full disk: the lines stay here, and a new try waits until
            // twice as many are held. The part written gives its room back;
            // the next try writes at the same place in any case.
            const int cut = ::ftruncate(m_fd, static_cast<off_t>(m_written));
            static_cast<void>(cut);
            m_flushAt = std::max(kFlushSize, 2 * m_pending.size());
            m_writeFailed = true;
            return false;
        }
        data += done;
        left -= static_cast<std::size_t>(done);
        at += done;
    }
    m_written += m_pending.size();
    m_pending.clear();
    m_flushAt = kFlushSize;
    m_writeFailed = false;
    return true;
}

std::uint64_t DuplicateRowStore::AppendRowLine(const wxString& line)
{
    const std::uint64_t index = m_lineEnds.size();
    if (m_fd < 0)
        return index;
    const wxScopedCharBuffer bytes = line.utf8_str();
    m_pending.append(bytes.data(), bytes.length());
    m_pending.append("\r\n");
    const std::uint64_t start = m_lineEnds.empty() ? 0 : m_lineEnds.back();
    m_lineEnds.push_back(start + bytes.length() + 2);
    if (m_pending.size() >= m_flushAt)
        Flush();
    return index;
}

wxString DuplicateRowStore::ReadRowLine(std::uint64_t index)
{
    if (m_fd < 0 || index >= m_lineEnds.size())
        return wxString();
    const std::uint64_t start = index == 0 ? 0 : m_lineEnds[index - 1];
    const std::uint64_t end = m_lineEnds[index];
    // Lines are written whole: one not written yet is held here, and read
    // from here while the disk refuses it.
    if (end > m_written && (m_writeFailed || !Flush()))
        return wxString::FromUTF8(m_pending.data() + (start - m_written), end - start);
    std::string bytes(end - start, '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t done = ::pread(m_fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(start + got));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return wxString();
        got += static_cast<std::size_t>(done);
    }
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

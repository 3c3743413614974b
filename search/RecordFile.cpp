#include "search/RecordFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/PrivateTempFolder.h"

namespace qor {

static_assert(std::endian::native == std::endian::little, "records are stored as UTF-16LE straight from memory");

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

bool WriteAll(int fd, const char* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
        offset += written;
    }
    return true;
}

bool ReadAll(int fd, char* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

void AppendStored(std::u16string& out, std::u16string_view text, bool terminate)
{
    out += RecordFile::StripLineEnd(text);
    if (terminate)
        out += kLineEnd;
}

// A stored record's text: up to a zero unit, without its terminator.
std::u16string_view RecordText(std::u16string_view stored)
{
    stored = stored.substr(0, stored.find(u'\0'));
    if (stored.ends_with(kLineEnd))
        stored.remove_suffix(kLineEnd.size());
    return stored;
}

// A record read right after the one before it starts a long block; any other
// a short one, so that rows read at random cost little more than their bytes.
constexpr std::uint64_t kSequentialBlockBytes = 64 * 1024;
constexpr std::uint64_t kRandomBlockBytes = 4 * 1024;

void CloseHandle(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

}  // namespace

RecordFile::RecordFile(const wxString& path, bool deleteOnClose) : m_path(path), m_deleteOnClose(deleteOnClose) {}

RecordFile::~RecordFile()
{
    Close();
    if (m_deleteOnClose && m_opened)
        ::unlink(m_path.fn_str());
}

std::u16string_view RecordFile::StripLineEnd(std::u16string_view text)
{
    std::size_t cut = text.find(kLineEnd);
    if (cut == std::u16string_view::npos)
        cut = text.find(u'\n');
    if (cut == std::u16string_view::npos)
        cut = text.find(u'\r');
    return text.substr(0, cut);
}

bool RecordFile::Open(bool create)
{
    Close();
    m_writer = ::open(m_path.fn_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (m_writer < 0 && errno == ENOENT && create)
        m_writer = platform::CreateExclusiveFile(m_path);
    return OpenReader();
}

bool RecordFile::OpenNew()
{
    Close();
    m_writer = platform::CreateExclusiveFile(m_path);
    return OpenReader();
}

bool RecordFile::OpenReader()
{
    m_ends.clear();
    ForgetBlock();
    if (m_writer >= 0)
        m_reader = ::open(m_path.fn_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_reader < 0) {
        Close();
        return false;
    }
    m_opened = true;
    return true;
}

bool RecordFile::WriteAtEnd(const std::u16string& bytes)
{
    const auto end = static_cast<off_t>(EndOfFile());
    if (WriteAll(m_writer, reinterpret_cast<const char*>(bytes.data()), bytes.size() * sizeof(char16_t), end))
        return true;
    // A partial write (a full disk) must not leave bytes behind the last
    // indexed record.
    if (::ftruncate(m_writer, end) != 0) {
        Close();
    }
    return false;
}

bool RecordFile::Append(std::u16string_view text, bool terminate)
{
    if (m_writer < 0)
        return false;
    std::u16string stored;
    AppendStored(stored, text, terminate);
    if (!WriteAtEnd(stored))
        return false;
    m_ends.push_back(EndOfFile() + stored.size() * sizeof(char16_t));
    return true;
}

bool RecordFile::AppendMany(const std::vector<std::u16string>& texts, bool terminate)
{
    if (m_writer < 0)
        return false;
    std::u16string combined;
    std::vector<std::uint64_t> ends;
    ends.reserve(texts.size());
    const std::uint64_t start = EndOfFile();
    for (const std::u16string& text : texts) {
        AppendStored(combined, text, terminate);
        ends.push_back(start + combined.size() * sizeof(char16_t));
    }
    if (!WriteAtEnd(combined))
        return false;
    m_ends.insert(m_ends.end(), ends.begin(), ends.end());
    return true;
}

bool RecordFile::ReadStored(std::uint64_t record, std::u16string_view& stored) const
{
    const std::uint64_t start = StartOf(record);
    const std::uint64_t end = m_ends[record];
    const bool sequential = record == m_lastRead + 1;
    m_lastRead = record;
    const std::uint64_t blockEnd = m_blockStart + m_block.size() * sizeof(char16_t);
    if (m_block.empty() || start < m_blockStart || end > blockEnd) {
        const std::uint64_t wanted = std::max(end - start, sequential ? kSequentialBlockBytes : kRandomBlockBytes);
        const std::uint64_t last = std::min(EndOfFile(), start + wanted);
        m_block.resize((last - start) / sizeof(char16_t));
        if (!ReadAll(m_reader, reinterpret_cast<char*>(m_block.data()), last - start, static_cast<off_t>(start))) {
            ForgetBlock();
            return false;
        }
        m_blockStart = start;
    }
    stored = std::u16string_view(m_block).substr((start - m_blockStart) / sizeof(char16_t),
                                                 (end - start) / sizeof(char16_t));
    return true;
}

bool RecordFile::Read(std::uint64_t record, std::u16string& text) const
{
    if (m_reader < 0 || record >= m_ends.size())
        return false;
    std::u16string_view stored;
    if (!ReadStored(record, stored))
        return false;
    text.assign(RecordText(stored));
    return true;
}

bool RecordFile::ReadRange(std::uint64_t first, std::uint64_t count,
                           const std::function<void(std::uint64_t, std::u16string_view)>& take) const
{
    constexpr std::uint64_t kBlockBytes = 1 << 20;
    if (m_reader < 0 || first > m_ends.size() || count > m_ends.size() - first)
        return false;
    std::u16string block;
    for (std::uint64_t record = first; record < first + count;) {
        // Whole records up to about a block, at least one.
        const std::uint64_t start = StartOf(record);
        std::uint64_t last = record;
        while (last + 1 < first + count && m_ends[last + 1] - start <= kBlockBytes)
            ++last;
        block.resize((m_ends[last] - start) / sizeof(char16_t));
        if (!ReadAll(m_reader, reinterpret_cast<char*>(block.data()), block.size() * sizeof(char16_t),
                     static_cast<off_t>(start)))
            return false;
        for (; record <= last; ++record) {
            const std::uint64_t offset = (StartOf(record) - start) / sizeof(char16_t);
            const std::uint64_t length = (m_ends[record] - StartOf(record)) / sizeof(char16_t);
            take(record, RecordText(std::u16string_view(block).substr(offset, length)));
        }
    }
    return true;
}

bool RecordFile::Rewrite(std::uint64_t record, std::u16string_view text, bool terminate)
{
    if (m_writer < 0 || record >= m_ends.size())
        return false;
    std::u16string stored;
    AppendStored(stored, text, terminate);
    const std::uint64_t start = StartOf(record);
    if (stored.size() * sizeof(char16_t) != m_ends[record] - start)
        return false;
    if (!WriteAll(m_writer, reinterpret_cast<const char*>(stored.data()), stored.size() * sizeof(char16_t),
                  static_cast<off_t>(start))) {
        ForgetBlock();
        return false;
    }
    // The block keeps showing the file: the record's new text goes into it,
    // or a block that holds only part of the record is dropped.
    const std::uint64_t blockEnd = m_blockStart + m_block.size() * sizeof(char16_t);
    if (!m_block.empty() && start >= m_blockStart && m_ends[record] <= blockEnd)
        stored.copy(m_block.data() + (start - m_blockStart) / sizeof(char16_t), stored.size());
    else if (start < blockEnd && m_ends[record] > m_blockStart)
        ForgetBlock();
    return true;
}

bool RecordFile::Clear()
{
    m_ends.clear();
    ForgetBlock();
    return m_writer >= 0 && ::ftruncate(m_writer, 0) == 0;
}

void RecordFile::Flush()
{
    // Writes go straight to the system; there is no buffer of our own.
}

void RecordFile::Close()
{
    ForgetBlock();
    CloseHandle(m_reader);
    CloseHandle(m_writer);
}

}  // namespace qor

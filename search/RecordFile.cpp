#include "search/RecordFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include "platform/PrivateTempFolder.h"
#include "platform/FileNameConversion.h"

namespace qor {

namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";
constexpr std::string_view kStoredLineEnd = RecordFile::StoredLineEnd;

// Writes `first` and then `second` at `offset`, in one call when it takes
// them whole.
bool WriteAll(int fd, std::string_view first, std::string_view second, off_t offset)
{
    iovec parts[2] = {{const_cast<char*>(first.data()), first.size()}, {const_cast<char*>(second.data()), second.size()}};
    iovec* part = parts;
    int count = 2;
    for (;;) {
        while (count > 0 && part->iov_len == 0) {
            ++part;
            --count;
        }
        if (count == 0)
            return true;
        const ssize_t written = ::pwritev(fd, part, count, offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        offset += written;
        // What is left: whole parts passed over, the rest of one cut.
        for (auto left = static_cast<std::size_t>(written); left > 0; ++part, --count) {
            const std::size_t taken = std::min(left, part->iov_len);
            left -= taken;
            if (taken < part->iov_len) {
                part->iov_base = static_cast<char*>(part->iov_base) + taken;
                part->iov_len -= taken;
                break;
            }
        }
    }
}

bool ReadAll(int fd, char* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(fd, data, size, offset);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            errno = ENODATA;  // cut short by someone else
        if (got <= 0)
            return false;
        data += got;
        size -= static_cast<std::size_t>(got);
        offset += got;
    }
    return true;
}

// UTF-8, except that a surrogate not in a pair gets the three bytes its value
// would have: any sequence of units, names of undecodable bytes among them,
// comes back exactly, and text takes half the room of UTF-16.
void AppendUnits(std::string& out, std::u16string_view text)
{
    const std::size_t used = out.size();
    out.resize(used + 3 * text.size());
    char* to = out.data() + used;
    const auto put = [&to](unsigned value) { *to++ = static_cast<char>(value); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned unit = text[i];
        if (unit < 0x80) {
            put(unit);
        } else if (unit < 0x800) {
            put(0xC0 | (unit >> 6));
            put(0x80 | (unit & 0x3F));
        } else if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] < 0xE000) {
            // Four bytes for two units: within the three a unit may take.
            const unsigned point = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00u);
            put(0xF0 | (point >> 18));
            put(0x80 | ((point >> 12) & 0x3F));
            put(0x80 | ((point >> 6) & 0x3F));
            put(0x80 | (point & 0x3F));
        } else {
            put(0xE0 | (unit >> 12));
            put(0x80 | ((unit >> 6) & 0x3F));
            put(0x80 | (unit & 0x3F));
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

void AppendStored(std::string& out, std::u16string_view text, bool terminate)
{
    AppendUnits(out, RecordFile::StripLineEnd(text));
    if (terminate)
        out += kStoredLineEnd;
}

// A stored record's text: up to a zero unit, without its terminator.
std::string_view RecordText(std::string_view stored)
{
    stored = stored.substr(0, stored.find('\0'));
    if (stored.ends_with(kStoredLineEnd))
        stored.remove_suffix(kStoredLineEnd.size());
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
    if (m_deleteOnClose)
        m_tail.clear();  // nobody reads the file again
    Close();
    if (m_deleteOnClose && m_opened)
        ::unlink(platform::NativeName(m_path));
}

std::u16string_view RecordFile::StripLineEnd(std::u16string_view text)
{
    // Most texts hold no break at all: one pass tells.
    if (std::none_of(text.begin(), text.end(), [](char16_t unit) { return unit == u'\r' || unit == u'\n'; }))
        return text;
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
    m_writer = ::open(platform::NativeName(m_path), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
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
    m_tail.clear();
    m_inMemory = false;
    m_written = 0;
    ForgetBlock();
    if (m_writer >= 0)
        m_reader = ::open(platform::NativeName(m_path), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_reader < 0) {
        Close();
        return false;
    }
    m_opened = true;
    return true;
}

bool RecordFile::WriteAtEnd(std::string_view bytes)
{
    if (m_inMemory || m_tail.size() + bytes.size() <= m_holdBytes) {
        // The room of a full tail at once: growing it would copy it again.
        if (m_tail.capacity() < m_holdBytes)
            m_tail.reserve(m_holdBytes);
        m_tail.append(bytes);
        return true;
    }
    // The held records and these go out together, these straight from the
    // caller: the tail never grows past what it holds.
    if (!WriteOut(m_tail, bytes))
        return false;
    m_tail.clear();
    return true;
}

bool RecordFile::WriteOut(std::string_view held, std::string_view bytes)
{
    const auto end = static_cast<off_t>(m_written);
    if (WriteAll(m_writer, held, bytes, end)) {
        m_written += held.size() + bytes.size();
        return true;
    }
    // A partial write (a full disk) must not leave part of a record behind
    // the last whole one.
    if (::ftruncate(m_writer, end) != 0)
        CloseHandles();
    return false;
}

bool RecordFile::Append(std::u16string_view text, bool terminate)
{
    if (m_writer < 0)
        return false;
    std::string stored;
    AppendStored(stored, text, terminate);
    if (!WriteAtEnd(stored))
        return false;
    m_ends.push_back(EndOfFile() + stored.size());
    return true;
}

bool RecordFile::AppendMany(const std::vector<std::u16string>& texts, bool terminate)
{
    std::string combined;
    std::vector<std::uint64_t> ends;
    ends.reserve(texts.size());
    for (const std::u16string& text : texts) {
        AppendStored(combined, text, terminate);
        ends.push_back(combined.size());
    }
    return AppendStoredRecords(combined, ends);
}

bool RecordFile::AppendStoredRecords(std::string_view stored, std::span<const std::uint64_t> ends)
{
    if (m_writer < 0)
        return false;
    const std::uint64_t start = EndOfFile();
    if (!WriteAtEnd(stored))
        return false;
    for (const std::uint64_t end : ends)
        m_ends.push_back(start + end);
    return true;
}

void RecordFile::StoreUnits(std::string& out, std::u16string_view text)
{
    AppendUnits(out, text);
}

bool RecordFile::ReadStored(std::uint64_t record, std::string_view& stored) const
{
    const std::uint64_t start = StartOf(record);
    const std::uint64_t end = m_ends[record];
    const bool sequential = record == m_lastRead + 1;
    m_lastRead = record;
    if (start >= m_written) {
        stored = std::string_view(m_tail).substr(start - m_written, end - start);
        return true;
    }
    return ReadThroughBlock(start, end, sequential ? kSequentialBlockBytes : kRandomBlockBytes, stored);
}

bool RecordFile::ReadThroughBlock(std::uint64_t start, std::uint64_t end, std::uint64_t wanted,
                                  std::string_view& bytes) const
{
    const std::uint64_t blockEnd = m_blockStart + m_block.size();
    if (m_block.empty() || start < m_blockStart || end > blockEnd) {
        const std::uint64_t last = std::min(m_written, start + std::max(end - start, wanted));
        m_block.resize(last - start);
        if (!ReadAll(m_reader, m_block.data(), last - start, static_cast<off_t>(start))) {
            ForgetBlock();
            return false;
        }
        m_blockStart = start;
    }
    bytes = std::string_view(m_block).substr(start - m_blockStart, end - start);
    return true;
}

bool RecordFile::Read(std::uint64_t record, std::u16string& text) const
{
    if (m_reader < 0 || record >= m_ends.size())
        return false;
    std::string_view stored;
    if (!ReadStored(record, stored))
        return false;
    ReadUnits(RecordText(stored), text);
    return true;
}

// The units of stored bytes. Bytes this file never writes (a lead byte
// without its continuation bytes, a stray continuation byte) come back one
// unit each, so a damaged file reads as text and never past its end.
void RecordFile::ReadUnits(std::string_view bytes, std::u16string& text)
{
    text.resize(bytes.size());  // never more units than bytes
    char16_t* to = text.data();
    const auto at = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continues = [&](std::size_t from, std::size_t count) {
        if (from + count > bytes.size())
            return false;
        for (std::size_t i = from; i < from + count; ++i) {
            if ((at(i) & 0xC0) != 0x80)
                return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned lead = at(i);
        if (lead < 0x80) {
            *to++ = static_cast<char16_t>(lead);
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && continues(i + 1, 1)) {
            *to++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (at(i + 1) & 0x3F));
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continues(i + 1, 2)) {
            *to++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((at(i + 1) & 0x3F) << 6) | (at(i + 2) & 0x3F));
            i += 3;
        } else if ((lead & 0xF8) == 0xF0 && continues(i + 1, 3)) {
            const unsigned point = (((lead & 0x07) << 18) | ((at(i + 1) & 0x3F) << 12) | ((at(i + 2) & 0x3F) << 6) |
                                    (at(i + 3) & 0x3F)) -
                                   0x10000;
            *to++ = static_cast<char16_t>(0xD800 + ((point >> 10) & 0x3FF));
            *to++ = static_cast<char16_t>(0xDC00 + (point & 0x3FF));
            i += 4;
        } else {
            *to++ = static_cast<char16_t>(lead);
            i += 1;
        }
    }
    text.resize(static_cast<std::size_t>(to - text.data()));
}

bool RecordFile::ReadRange(std::uint64_t first, std::uint64_t count,
                           const std::function<void(std::uint64_t, std::u16string_view)>& take) const
{
    std::u16string text;
    return ReadStoredRange(first, count, [&take, &text](std::uint64_t record, std::string_view stored) {
        ReadUnits(stored, text);
        take(record, text);
    });
}

bool RecordFile::ReadStoredRange(std::uint64_t first, std::uint64_t count,
                                 const std::function<void(std::uint64_t, std::string_view)>& take) const
{
    constexpr std::uint64_t kBlockBytes = 1 << 20;
    if (m_reader < 0 || first > m_ends.size() || count > m_ends.size() - first)
        return false;
    std::string block;
    for (std::uint64_t record = first; record < first + count;) {
        // Whole records up to about a block, at least one.
        const std::uint64_t start = StartOf(record);
        if (start >= m_written) {
            take(record, RecordText(std::string_view(m_tail).substr(start - m_written, m_ends[record] - start)));
            ++record;
            continue;
        }
        std::uint64_t last = record;
        while (last + 1 < first + count && m_ends[last + 1] <= m_written && m_ends[last + 1] - start <= kBlockBytes)
            ++last;
        // A short range (the matches of one file, read file after file) goes
        // through the kept block, so the next one is mostly there already.
        std::string_view bytes;
        if (m_ends[last] - start <= kSequentialBlockBytes) {
            if (!ReadThroughBlock(start, m_ends[last], kSequentialBlockBytes, bytes))
                return false;
        } else {
            block.resize(m_ends[last] - start);
            if (!ReadAll(m_reader, block.data(), block.size(), static_cast<off_t>(start)))
                return false;
            bytes = block;
        }
        for (; record <= last; ++record) {
            const std::uint64_t offset = StartOf(record) - start;
            take(record, RecordText(bytes.substr(offset, m_ends[record] - StartOf(record))));
        }
    }
    return true;
}

bool RecordFile::Rewrite(std::uint64_t record, std::u16string_view text, bool terminate)
{
    if (m_writer < 0 || record >= m_ends.size())
        return false;
    std::string stored;
    AppendStored(stored, text, terminate);
    const std::uint64_t start = StartOf(record);
    if (stored.size() != m_ends[record] - start)
        return false;
    if (start >= m_written) {
        stored.copy(m_tail.data() + (start - m_written), stored.size());
        return true;
    }
    if (!WriteAll(m_writer, stored, {}, static_cast<off_t>(start))) {
        ForgetBlock();
        return false;
    }
    // The block keeps showing the file: the record's new text goes into it,
    // or a block that holds only part of the record is dropped.
    const std::uint64_t blockEnd = m_blockStart + m_block.size();
    if (!m_block.empty() && start >= m_blockStart && m_ends[record] <= blockEnd)
        stored.copy(m_block.data() + (start - m_blockStart), stored.size());
    else if (start < blockEnd && m_ends[record] > m_blockStart)
        ForgetBlock();
    return true;
}

bool RecordFile::Clear()
{
    m_ends.clear();
    m_tail.clear();
    m_inMemory = false;
    m_written = 0;
    ForgetBlock();
    return m_writer >= 0 && ::ftruncate(m_writer, 0) == 0;
}

bool RecordFile::Truncate(std::uint64_t count)
{
    if (count >= m_ends.size())
        return true;
    const std::uint64_t end = StartOf(count);
    m_ends.truncate(count);
    ForgetBlock();
    if (end >= m_written) {
        m_tail.resize(end - m_written);
        return true;
    }
    m_tail.clear();
    m_written = end;
    return m_writer >= 0 && ::ftruncate(m_writer, static_cast<off_t>(end)) == 0;
}

bool RecordFile::Flush()
{
    if (m_tail.empty())
        return true;
    if (m_writer < 0 || !WriteOut(m_tail, {}))
        return false;
    m_tail.clear();
    return true;
}

void RecordFile::Close()
{
    Flush();
    m_tail.clear();
    CloseHandles();
}

void RecordFile::CloseHandles()
{
    ForgetBlock();
    CloseHandle(m_reader);
    CloseHandle(m_writer);
}

}  // namespace qor

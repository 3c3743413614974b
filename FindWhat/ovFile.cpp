/*
 * Reads a file in windows that begin on a character boundary, hands it to the text scanner, and
 * replaces a region of it with bytes of another length. The length, the status taken at opening
 * and a view of bytes already in memory are kept between calls; whatever may change the file drops
 * them through ForgetLength, so that later calls ask the system again. Window reads go through the
 * file position, while ReadAt leaves it alone. A region is replaced either by shifting the tail in
 * place (MakeFit) or by building a staged file that takes the old one's place (WriteBufToFile).
 */
#include "FindWhat/ovFile.h"

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/log.h>

#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/FileTextScanner.h"
#include "FindWhat/FindParams.h"
#include "platform/StagedFile.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "platform/FileNameConversion.h"

namespace {

// How far a UTF-8 correction looks for the start of a character.
constexpr int64_t kUtf8Reach = 8;

bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Opens a file for reading without waiting. A path of ASCII characters is
// its own bytes, as the file-name conversion would make them, without that
// conversion's cost on every file of a search; any other path goes through it.
int OpenForReading(const wxString& path, int flags)
{
    char bytes[PATH_MAX];
    size_t length = 0;
    // PATH_MAX counts the closing zero byte, so a path shorter than the array leaves room for it.
    if (path.length() < sizeof bytes) {
        for (const wxUniChar c : path) {
            // A zero character would end the C string early and name another file, so such a path
            // is not copied here.
            if (c.GetValue() == 0 || c.GetValue() >= 0x80)
                return ::open(platform::NativeName(path), flags);
            bytes[length++] = static_cast<char>(c.GetValue());
        }
        bytes[length] = '\0';
        return ::open(bytes, flags);
    }
    return ::open(platform::NativeName(path), flags);
}

}  // namespace

ovFile::ovFile() : m_encoding(GetDefaultEncoding()) {}

void ovFile::SetEncoding(int32_t encoding)
{
    // An encoding set by hand wins: a pending resolver or its earlier result would otherwise still
    // decide what GetTextEncoding returns.
    m_encoding = encoding;
    m_resolveTextEncoding = nullptr;
    m_textEncoding.reset();
}

int32_t ovFile::GetTextEncoding(const char* bytes, size_t length)
{
    // The resolver is put off until text that is not plain ASCII turns up, and runs once at most,
    // since it is cleared afterwards. ASCII text leaves it pending for a later call.
    if (m_resolveTextEncoding && !IsPrintableAscii(bytes, length)) {
        m_textEncoding = m_resolveTextEncoding();
        m_resolveTextEncoding = nullptr;
    }
    return m_textEncoding.value_or(m_encoding);
}

ovFile::~ovFile()
{
    Close();
}

void ovFile::ForgetLength()
{
    m_statusOfPath = false;
    m_lengthKnown = false;
    m_length = -1;
    m_content = std::string_view();
}

bool ovFile::Create(const wxString& path, bool overwrite, int access)
{
    ForgetLength();
    m_path = path;
    return m_file.Create(path, overwrite, access);
}

bool ovFile::Open(const wxString& path, wxFile::OpenMode mode, int access)
{
    ForgetLength();
    m_path = path;
    // In the other modes no status is taken here; GetLength asks for the size when it is first
    // needed.
    if (mode != wxFile::read)
        return m_file.Open(path, mode, access);
    // Closed before the new open, so that a failure below leaves no earlier file open under the
    // new path.
    if (m_file.IsOpened())
        m_file.Close();
    // Only regular files are read: opening a FIFO would wait for a writer for
    // ever, and a device may never end. The flag that keeps the open from
    // waiting has no effect on reading a regular file, so it stays set.
    // A path that is no link opens without following one, and the status
    // of the open file is then the path's own (times and size for its row
    // without a second call by its name); a link fails that open and opens
    // again, following it.
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    int fd = OpenForReading(path, kFlags | O_NOFOLLOW);
    m_statusOfPath = fd >= 0;
    // ELOOP is how the no-follow open reports a link. Other errors, such as a missing file, are
    // final. For a link m_statusOfPath stays false, because m_status then describes the target.
    if (fd < 0 && errno == ELOOP)
        fd = OpenForReading(path, kFlags);
    if (fd < 0)
        return false;
    // The status is asked of the descriptor, not the path, so the type checked and the bytes read
    // later belong to the same file even if the path is replaced meanwhile. Until Attach hands the
    // descriptor to m_file, it has to be closed here.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &m_status) != 0 ||
        !S_ISREG(m_status.stx_mode)) {
        ::close(fd);
        m_statusOfPath = false;
        return false;
    }
    m_file.Attach(fd);
    m_length = static_cast<int64_t>(m_status.stx_size);
    m_lengthKnown = true;
    return true;
}

bool ovFile::Close()
{
    ForgetLength();
    return !m_file.IsOpened() || m_file.Close();
}

int64_t ovFile::Read(void* buffer, size_t count)
{
    if (!m_file.IsOpened())
        return -1;
    const ssize_t n = m_file.Read(buffer, count);
    return n == wxInvalidOffset ? -1 : n;
}

// Only a view is kept: the caller's bytes must stay alive and unchanged until ForgetLength drops
// it. They must be the file's first bytes, all of them or a part; more bytes than the file has are
// ignored.
void ovFile::UseContent(const char* bytes, size_t count)
{
    const int64_t length = GetLength();
    if (length >= 0 && static_cast<int64_t>(count) <= length)
        m_content = std::string_view(bytes, count);
}

std::optional<std::string_view> ovFile::HeldBytes(int64_t position, size_t count)
{
    if (m_content.data() == nullptr || position < 0)
        return std::nullopt;
    // With the whole file held, a short answer is right, as at the file's end; with only its
    // beginning held, the request must be covered in full. For a file of 100 bytes, 20 bytes at 90
    // give 10 when all are held; with 40 held, 20 bytes at 30 give nothing and ReadAt goes to the
    // file.
    const bool whole = static_cast<int64_t>(m_content.size()) == GetLength();
    const size_t at = std::min(static_cast<size_t>(position), m_content.size());
    if (!whole && m_content.size() - at < count)
        return std::nullopt;
    return m_content.substr(at, count);
}

int64_t ovFile::ReadAt(int64_t position, void* buffer, size_t count)
{
    if (!m_file.IsOpened() || position < 0)
        return -1;
    if (const auto held = HeldBytes(position, count)) {
        std::memcpy(buffer, held->data(), held->size());
        return static_cast<int64_t>(held->size());
    }
    ssize_t n = -1;
    // A signal may interrupt the read before any byte arrives; that is no failure, so it is tried
    // again.
    do
        n = ::pread(m_file.fd(), buffer, count, position);
    while (n < 0 && errno == EINTR);
    return n;
}

int64_t ovFile::Write(const void* buffer, size_t count)
{
    ForgetLength();
    if (!m_file.IsOpened())
        return -1;
    const size_t n = m_file.Write(buffer, count);
    // A partial write returns its smaller count, so the caller has to compare it with the count
    // asked for.
    return n == 0 && count != 0 ? -1 : static_cast<int64_t>(n);
}

int64_t ovFile::Seek(int64_t position, wxSeekMode mode)
{
    return m_file.IsOpened() ? m_file.Seek(position, mode) : -1;
}

int64_t ovFile::Tell() const
{
    return m_file.IsOpened() ? m_file.Tell() : -1;
}

bool ovFile::Eof() const
{
    return !m_file.IsOpened() || m_file.Eof();
}

int64_t ovFile::GetLength()
{
    if (!m_lengthKnown) {
        // One fstat, where asking the file object seeks three times.
        struct stat st;
        if (!m_file.IsOpened() || ::fstat(m_file.fd(), &st) != 0)
            return -1;
        m_length = st.st_size;
        m_lengthKnown = true;
    }
    return m_length;
}

bool ovFile::SetLength(int64_t length)
{
    ForgetLength();
    // The seek also leaves the file position at the new end. Growing the file fills the added
    // bytes with zeros.
    if (!m_file.IsOpened() || length < 0 || m_file.Seek(length) != length || ftruncate(m_file.fd(), length) != 0)
        return false;
    m_length = length;
    m_lengthKnown = true;
    return true;
}

// Moves a position that may lie inside a character to a boundary. UTF-16 and UTF-32 round up to a
// multiple of 2 or 4 in both directions (5 becomes 6 or 8). UTF-8 goes back to the character's
// first byte when `up`, else on to the next character: in the bytes 61 C3 A9, position 2 becomes 1
// or 3. The file position is put back afterwards.
int64_t ovFile::GetPositionCorrectedForEncoding(int64_t& position, bool up)
{
    if (position == 0)
        return position;
    switch (m_encoding) {
    case kEncodingUtf16LE:
    case kEncodingUtf16BE:
        position += position & 1;
        return position;
    case kEncodingUtf32LE:
    case kEncodingUtf32BE:
        position = (position + 3) & ~int64_t{3};
        return position;
    case kEncodingUtf8:
        break;
    default:
        return position;
    }

    const int64_t savePos = Tell();
    const int64_t first = up ? std::max<int64_t>(0, position - kUtf8Reach) : position;
    char bytes[kUtf8Reach + 1];
    // Going up, the byte at the position itself is read as well, since it tells whether the
    // position is inside a character: at most 8 + 1 bytes, which the array holds.
    const size_t want = up ? static_cast<size_t>(position - first + 1) : static_cast<size_t>(kUtf8Reach);
    if (Seek(first) != first) {
        wxLogDebug("ovFile::GetPositionCorrectedForEncoding Seek(%s) failed: %lli, %lli, %lli, %lli", up ? "Up" : "Down",
                   static_cast<long long>(savePos), static_cast<long long>(first),
                   static_cast<long long>(first - savePos), static_cast<long long>(position));
        Seek(savePos);
        return position;
    }
    const int64_t got = std::max<int64_t>(0, Read(bytes, want));
    if (up) {
        int64_t at = position - first;
        // At the file's end there is no byte at the position, so at equals got and the position
        // stays.
        while (at > 0 && at < got && IsUtf8Continuation(bytes[at]))
            --at;
        position = first + at;
    } else {
        int64_t at = 0;
        while (at < got && IsUtf8Continuation(bytes[at]))
            ++at;
        position += at;
    }
    Seek(savePos);
    wxASSERT(Tell() == savePos);
    return position;
}

// Moves startPos on to a character boundary and returns the number of bytes read, which is below
// count near the file's end. The buffer never shrinks here, so bytes beyond that number are left
// from earlier reads.
int64_t ovFile::ReadWindow(std::vector<char>& buffer, int64_t count, int64_t& startPos)
{
    GetPositionCorrectedForEncoding(startPos, false);
    if (Seek(startPos) != startPos)
        return -1;
    const auto size = static_cast<size_t>(count);
    if (buffer.size() < size) {
        // Room for twice the size keeps windows that grow step by step from reallocating each
        // time.
        if (buffer.capacity() < size)
            buffer.reserve(size * 2);
        buffer.resize(size);
    }
    return Read(buffer.data(), size);
}

bool ovFile::ReadDecoded(std::vector<char16_t>& units, int64_t count, int64_t& startPos, int64_t& endPos,
                         std::vector<int32_t>* offsets)
{
    if (count <= 0) {
        units.clear();
        return true;
    }
    const int64_t read = ReadWindow(m_readBuffer, count, startPos);
    if (read < 0)
        return false;
    if (read == 0) {
        endPos = startPos;
        return true;
    }
    int64_t consumed = 0;
    int64_t written = 0;
    int64_t pending = 0;
    if (!ConvertBufferToWide(m_encoding, m_readBuffer.data(), static_cast<size_t>(read), units, consumed, written,
                             offsets, &pending))
        return false;
    // A character cut by the window's end starts the next window, unless the
    // file ends there or the window holds nothing else.
    const bool fileGoesOn = read == count;
    // If a window of 100 bytes ends with 2 bytes of a longer character, consumed drops from 100 to
    // 98 and the next window starts at those 2 bytes. Were the pending bytes all there is, giving
    // them back would keep the reader at the same place for ever.
    if (fileGoesOn && pending > 0 && pending < consumed)
        consumed -= pending;
    endPos = startPos + consumed;
    // The read went on to the window's end, so the file position is set back to where the next
    // window starts.
    return Seek(endPos) == endPos;
}

bool ovFile::ReadRaw(std::vector<char>& bytes, int64_t count, int64_t& startPos, int64_t& endPos,
                     std::vector<int32_t>* offsets)
{
    if (count <= 0) {
        bytes.clear();
        return true;
    }
    const int64_t read = ReadWindow(bytes, count, startPos);
    if (read < 0)
        return false;
    if (read == 0) {
        bytes.clear();
        endPos = startPos;
        return true;
    }
    endPos = startPos + read;
    GetPositionCorrectedForEncoding(endPos, true);
    const auto size = static_cast<size_t>(endPos - startPos);
    bytes.resize(size);
    if (offsets) {
        // Raw bytes map to themselves; the extra entry gives the position just after the last byte
        // an offset too.
        offsets->resize(size + 1);
        for (size_t i = 0; i <= size; ++i)
            (*offsets)[i] = static_cast<int32_t>(i);
    }
    return true;
}

// Shifts everything after the region so that newLength bytes fit at regionStart; filling them in
// is left to the caller. With the region 10 to 20, newLength 15 and a file of 100 bytes, delta is
// 5 and bytes 20 to 100 move to 25 to 105. `touched` is set before the first change, so it also
// tells after a failure that the file may have changed.
bool ovFile::MakeFit(int64_t regionStart, int64_t regionEnd, int64_t newLength, bool largeChunks, bool* touched)
{
    const int64_t chunk = largeChunks ? 400000 : 40000;
    ForgetLength();
    const int64_t delta = regionStart + newLength - regionEnd;
    if (delta == 0)
        return true;
    if (touched != nullptr)
        *touched = true;
    const int64_t length = GetLength();
    std::vector<char> buffer(static_cast<size_t>(chunk));
    // One step: `count` bytes from `from` to `from + delta`.
    const auto move = [&](int64_t from, int64_t count) {
        if (Seek(from) != from) {
            wxLogDebug("MakeFit: Seek(1) failed");
            return false;
        }
        if (Read(buffer.data(), static_cast<size_t>(count)) != count) {
            wxLogDebug("MakeFit: Read failed");
            return false;
        }
        if (Seek(from + delta) != from + delta) {
            wxLogDebug("MakeFit: Seek(2) failed");
            return false;
        }
        if (Write(buffer.data(), static_cast<size_t>(count)) != count) {
            wxLogDebug("MakeFit: Write failed");
            return false;
        }
        return true;
    };
    if (delta > 0) {
        if (!SetLength(length + delta)) {
            wxLogDebug("MakeFit: SetLength(1) failed");
            return false;
        }
        // Back to front, so that no byte is overwritten before it moved.
        const int64_t limit = std::min(length, regionEnd);
        // With 100000 bytes, limit 20 and chunks of 40000, the steps start at 60000, 20000 and 20;
        // the last one is cut short at limit.
        for (int64_t end = length; end > limit; end -= chunk) {
            const int64_t from = std::max(limit, end - chunk);
            if (!move(from, end - from))
                return false;
        }
        return true;
    }
    // When shrinking, each chunk lands below its source, so going front to back overwrites only
    // bytes already moved. The file is cut afterwards, because until then its end still holds
    // bytes to move.
    for (int64_t from = regionEnd; from < length; from += chunk) {
        if (!move(from, std::min(chunk, length - from)))
            return false;
    }
    if (!SetLength(length + delta)) {
        wxLogDebug("MakeFit: SetLength(2) failed");
        return false;
    }
    return true;
}

// Writes the bytes before the region, the new ones (zeros when buffer is null) and the bytes after
// it to a staged file, which then replaces this one. Replacing 10 to 20 with 15 bytes leaves the
// file open for reading and writing at position 25.
bool ovFile::WriteBufToFile(const void* buffer, int64_t newLength, int64_t regionStart, int64_t regionEnd,
                            bool* touched)
{
    constexpr int64_t kChunk = 400000;
    if (touched != nullptr)
        *touched = true;
    const int64_t length = GetLength();
    if (!IsOpened() || regionStart < 0 || regionStart > regionEnd || regionEnd > length || newLength < 0) {
        wxLogDebug("WriteBufToFile: MakeFit failed");
        return false;
    }
    platform::StagedFile staged(m_path);
    std::vector<char> chunk(static_cast<size_t>(kChunk));
    // Copies the file's bytes [from, to) into the staged file.
    const auto copy = [&](int64_t from, int64_t to) {
        for (int64_t at = from; at < to; at += kChunk) {
            const auto count = static_cast<size_t>(std::min(kChunk, to - at));
            // A short read fails the whole rewrite, so a file that became shorter meanwhile is not
            // committed with bytes missing.
            if (ReadAt(at, chunk.data(), count) != static_cast<int64_t>(count))
                return false;
            staged.Stream().Write(chunk.data(), count);
            if (!staged.Stream().IsOk())
                return false;
        }
        return true;
    };
    bool written = staged.IsOk() && copy(0, regionStart);
    if (written && newLength > 0) {
        const std::vector<char> zeros(buffer == nullptr ? static_cast<size_t>(newLength) : 0);
        staged.Stream().Write(buffer != nullptr ? buffer : zeros.data(), static_cast<size_t>(newLength));
        written = staged.Stream().IsOk();
    }
    // The order matters: Commit is reached only once the tail is copied and Finish has succeeded.
    written = written && copy(regionEnd, length) && staged.Finish() && staged.Commit();
    if (!written) {
        wxLogDebug("WriteBufToFile: Write failed");
        return false;
    }
    // The file now lies under a new inode: open it again.
    const wxString path = m_path;
    const int32_t encoding = m_encoding;
    Close();
    if (!Open(path, wxFile::read_write)) {
        wxLogDebug("WriteBufToFile: Seek failed");
        return false;
    }
    m_encoding = encoding;
    const int64_t end = regionStart + newLength;
    return Seek(end) == end;
}

namespace {

bool IsUnicodeFor(const FindParams& params, int32_t encoding)
{
    // Hex mode searches bytes whatever the encoding. The range test relies on the UTF-16 and
    // UTF-32 constants lying next to each other in value.
    return params.hexMode == 0 && encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE;
}

}  // namespace

int64_t ovFile::ScanDown(const FileScanArgs& args, FindParams& params)
{
    return IsUnicodeFor(params, m_encoding) ? ScanDownUnicode(args, params) : ScanDownMB(args, params);
}

int64_t ovFile::ScanUp(const FileScanArgs& args, FindParams& params)
{
    return IsUnicodeFor(params, m_encoding) ? ScanUpUnicode(args, params) : ScanUpMB(args, params);
}

int64_t ovFile::ScanDownMB(const FileScanArgs& args, FindParams& params)
{
    // The flag is set or cleared in the caller's params on each scan, so params reused for a file
    // of another encoding do not carry over the earlier choice.
    params.Options &= ~FindOption::Unicode;
    return ScanFileText(*this, args, params, false, false);
}

int64_t ovFile::ScanDownUnicode(const FileScanArgs& args, FindParams& params)
{
    params.Options |= FindOption::Unicode;
    return ScanFileText(*this, args, params, true, false);
}

int64_t ovFile::ScanUpMB(const FileScanArgs& args, FindParams& params)
{
    params.Options &= ~FindOption::Unicode;
    return ScanFileText(*this, args, params, false, true);
}

int64_t ovFile::ScanUpUnicode(const FileScanArgs& args, FindParams& params)
{
    params.Options |= FindOption::Unicode;
    return ScanFileText(*this, args, params, true, true);
}

// Turns a character index into a byte offset from the window's start. With offsets 0, 1, 3 and a
// window of 6 bytes, index 2 gives 3, and index 3, just after the last entry, gives the window's
// length 6.
int64_t ovFile::GetOffsetByteLength(const std::vector<int32_t>& offsetData, int charIndex, int64_t windowStart,
                                    int64_t windowEnd)
{
    if (offsetData.empty() || windowEnd <= windowStart)
        return 0;
    wxASSERT(charIndex >= 0 && charIndex <= static_cast<int>(offsetData.size()));
    if (charIndex < static_cast<int>(offsetData.size()))
        return offsetData[static_cast<size_t>(charIndex)];
    const int64_t last = offsetData.back();
    const int64_t length = windowEnd - windowStart;
    // The result never falls below the last offset, even when the window is shorter than the
    // offsets say.
    return length < last + 1 ? last : length;
}

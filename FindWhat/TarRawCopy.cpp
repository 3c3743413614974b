#include "FindWhat/TarRawCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "FindWhat/TarArchiveReader.h"
#include "platform/FileNameConversion.h"

namespace {

constexpr off_t kBlock = 512;
constexpr size_t kSizeField = 124;
constexpr size_t kTimeField = 136;
constexpr size_t kNumberWidth = 12;
constexpr size_t kSumField = 148;
constexpr size_t kSumWidth = 8;
constexpr size_t kTypeField = 156;

// The records that may stand before an entry's own header: GNU tar's long
// name, and the pax records of the entry and of the archive.
constexpr char GNU_LONG_NAME = 'L';
constexpr char PAX_ENTRY = 'x';
constexpr char PAX_GLOBAL = 'g';

using Block = char[kBlock];

off_t Padded(off_t length)
{
    return (length + kBlock - 1) / kBlock * kBlock;
}

class FileDescriptor {
public:
    explicit FileDescriptor(const wxString& path)
        : m_fd(::open(platform::NativeName(path), O_RDONLY | O_CLOEXEC))
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

bool ReadAt(int fd, off_t at, char* buffer, size_t length)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, buffer, length, at);
        if (got <= 0)
            return false;
        buffer += got;
        length -= static_cast<size_t>(got);
        at += got;
    }
    return true;
}

bool Write(FILE* out, const char* data, size_t length)
{
    return std::fwrite(data, 1, length, out) == length;
}

bool WritePadding(FILE* out, off_t length)
{
    static const Block zeros = {};
    return Write(out, zeros, static_cast<size_t>(Padded(length) - length));
}

// Copies the bytes [from, to) of `fd` to `out`.
bool CopyRange(int fd, off_t from, off_t to, FILE* out)
{
    char buffer[65536];
    while (from < to) {
        const size_t length = static_cast<size_t>(std::min<off_t>(to - from, sizeof buffer));
        if (!ReadAt(fd, from, buffer, length) || !Write(out, buffer, length))
            return false;
        from += static_cast<off_t>(length);
    }
    return true;
}

// Copies what follows `from` in `fd` to its end.
bool CopyRest(int fd, off_t from, FILE* out)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && status.st_size >= from && CopyRange(fd, from, status.st_size, out);
}

// The sum of a header's bytes with its checksum field taken as spaces; a
// header is valid when its field holds this sum (or, from old writers, the
// sum of the bytes as signed chars).
std::int64_t HeaderSum(const Block& header, bool asSigned)
{
    std::int64_t sum = 0;
    for (size_t i = 0; i < sizeof header; ++i) {
        const bool inSumField = i >= kSumField && i < kSumField + kSumWidth;
        const char c = inSumField ? ' ' : header[i];
        sum += asSigned ? static_cast<signed char>(c) : static_cast<unsigned char>(c);
    }
    return sum;
}

// A numeric header field: octal digits, or GNU tar's base-256 form (the
// first byte's high bit set) for values too large for them. -1 when the
// field is neither.
std::int64_t ReadNumber(const char* field, size_t width)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(field);
    std::int64_t value = 0;
    if (bytes[0] & 0x80) {
        if (bytes[0] != 0x80)
            return -1;  // negative, or too large for any file here
        for (size_t i = 1; i < width; ++i) {
            if (value > (INT64_MAX >> 8))
                return -1;
            value = (value << 8) | bytes[i];
        }
        return value;
    }
    size_t i = 0;
    while (i < width && field[i] == ' ')
        ++i;
    for (; i < width && field[i] >= '0' && field[i] <= '7'; ++i)
        value = value * 8 + (field[i] - '0');
    return i < width && field[i] != ' ' && field[i] != '\0' ? -1 : value;
}

bool IsValidHeader(const Block& header)
{
    const std::int64_t stored = ReadNumber(header + kSumField, kSumWidth);
    return stored >= 0 && (stored == HeaderSum(header, false) || stored == HeaderSum(header, true));
}

// Puts `value` into a numeric field as octal digits ended by a NUL, or in
// base-256 when it has more digits than the field holds.
void PutNumber(char* field, size_t width, std::uint64_t value)
{
    if (value >> (3 * (width - 1)) == 0) {
        std::snprintf(field, width, "%0*llo", static_cast<int>(width - 1), static_cast<unsigned long long>(value));
        return;
    }
    field[0] = static_cast<char>(0x80);
    for (size_t i = width - 1; i > 0; --i, value >>= 8)
        field[i] = static_cast<char>(value & 0xff);
}

void PutSum(Block& header)
{
    std::snprintf(header + kSumField, kSumWidth - 1, "%06llo", static_cast<unsigned long long>(HeaderSum(header, false)));
    header[kSumField + kSumWidth - 1] = ' ';
}

// One pax record, "<length> <key>=<value>\n", whose length counts its own
// digits.
std::string PaxRecord(const std::string& keyValue)
{
    const size_t rest = keyValue.size() + 2;
    size_t length = rest + 1;
    while (length != rest + std::to_string(length).size())
        length = rest + std::to_string(length).size();
    return std::to_string(length) + " " + keyValue + "\n";
}

// The pax records `records` with the values of "size" and "mtime" replaced;
// false when they do not read as pax records.
bool WithSizeAndTime(const std::string& records, std::uint64_t size, std::int64_t modified, std::string& result)
{
    size_t at = 0;
    while (at < records.size()) {
        const size_t space = records.find(' ', at);
        if (space == std::string::npos || space == at)
            return false;
        size_t length = 0;
        for (size_t i = at; i < space; ++i) {
            if (records[i] < '0' || records[i] > '9' || length > records.size())
                return false;
            length = length * 10 + static_cast<size_t>(records[i] - '0');
        }
        if (length <= space - at + 1 || length > records.size() - at || records[at + length - 1] != '\n')
            return false;
        const std::string keyValue = records.substr(space + 1, at + length - space - 2);
        const std::string key = keyValue.substr(0, keyValue.find('='));
        if (key == "size")
            result += PaxRecord("size=" + std::to_string(size));
        else if (key == "mtime")
            result += PaxRecord("mtime=" + std::to_string(modified));
        else
            result += records.substr(at, length);
        at += length;
    }
    return true;
}

// Writes the header blocks [from, dataStart) of a named entry, with its size
// and modification time made `size` and `modified`: the long-name and
// extended records before the entry's own header, then that header.
bool WriteChangedHeaders(int fd, off_t from, off_t dataStart, std::uint64_t size, std::int64_t modified, FILE* out)
{
    while (from < dataStart) {
        Block header;
        if (!ReadAt(fd, from, header, sizeof header) || !IsValidHeader(header))
            return false;
        from += kBlock;
        if (from == dataStart) {
            PutNumber(header + kSizeField, kNumberWidth, size);
            PutNumber(header + kTimeField, kNumberWidth, static_cast<std::uint64_t>(modified));
            PutSum(header);
            return Write(out, header, sizeof header);
        }
        const char type = header[kTypeField];
        const std::int64_t length = ReadNumber(header + kSizeField, kNumberWidth);
        if ((type != GNU_LONG_NAME && type != PAX_ENTRY && type != PAX_GLOBAL) || length < 0 ||
            length > dataStart - kBlock - from)
            return false;
        if (type != PAX_ENTRY) {
            if (!Write(out, header, sizeof header) || !CopyRange(fd, from, from + Padded(length), out))
                return false;
        } else {
            std::string records(static_cast<size_t>(length), '\0');
            std::string changed;
            if (!ReadAt(fd, from, records.data(), records.size()) ||
                !WithSizeAndTime(records, size, modified, changed))
                return false;
            PutNumber(header + kSizeField, kNumberWidth, changed.size());
            PutSum(header);
            if (!Write(out, header, sizeof header) || !Write(out, changed.data(), changed.size()) ||
                !WritePadding(out, static_cast<off_t>(changed.size())))
                return false;
        }
        from += Padded(length);
    }
    return false;
}

// Writes a named entry anew: its headers from [from, dataStart) with the
// file's size and time, then the file's bytes.
bool WriteEntryWithData(int archive, off_t from, off_t dataStart, const wxString& dataFile, FILE* out)
{
    const FileDescriptor data(dataFile);
    struct stat status {};
    if (data.Get() < 0 || ::fstat(data.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Written as its length was when the header was: a file that changes
    // meanwhile fails the copy rather than giving a header that lies.
    char beyond;
    return WriteChangedHeaders(archive, from, dataStart, static_cast<std::uint64_t>(status.st_size),
                               std::max<std::int64_t>(status.st_mtime, 0), out) &&
           CopyRange(data.Get(), 0, status.st_size, out) && WritePadding(out, status.st_size) &&
           ::pread(data.Get(), &beyond, 1, status.st_size) == 0;
}

}  // namespace

bool CopyTarWithNewData(const wxString& archivePath, const std::map<wxString, wxString>& dataFiles, FILE* out,
                        std::set<wxString>& replaced)
{
    TarArchiveReader reader(archivePath);
    const FileDescriptor archive(archivePath);
    if (!reader.IsOk() || archive.Get() < 0)
        return false;
    // Each entry spans from the end of the one before it (its long-name and
    // extended records first) to the end of its own data.
    off_t entryStart = 0;
    while (std::unique_ptr<wxTarEntry> entry = reader.Next()) {
        const off_t dataStart = static_cast<off_t>(reader.DataOffset());
        if (dataStart < entryStart + kBlock)
            return false;
        const off_t entryEnd = dataStart + Padded(static_cast<off_t>(TarDataSize(*entry)));
        const auto named = dataFiles.find(TarEntryRequestName(*entry));
        if (named == dataFiles.end()) {
            if (!CopyRange(archive.Get(), entryStart, entryEnd, out))
                return false;
        } else {
            if (!IsRegularTarEntry(*entry) ||
                !WriteEntryWithData(archive.Get(), entryStart, dataStart, named->second, out))
                return false;
            replaced.insert(named->first);
        }
        entryStart = entryEnd;
    }
    return !reader.Failed() && CopyRest(archive.Get(), entryStart, out);
}

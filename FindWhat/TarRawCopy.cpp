#include "FindWhat/TarRawCopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FindWhat/TarArchiveReader.h"
#include "FindWhat/TarHeader.h"
#include "FindWhat/TarPaxRecords.h"
#include "platform/FileNameConversion.h"

// The helpers read the header fields unqualified; a namespace of their own
// keeps that from the sources compiled in the same unit.
namespace tar_copy {
namespace {

using namespace tar_header;

// The longest record before an entry's header that is read into memory; a
// longer one is a broken archive.
constexpr std::int64_t kMaxRecord = 1 << 20;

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

// A record before an entry's own header: its header block and its data.
struct HeaderRecord {
    Block header;
    std::string data;
};

// The header blocks of one entry: the records before it, then its own.
struct EntryHeaders {
    std::vector<HeaderRecord> records;
    Block header;

    HeaderRecord* Last(char type)
    {
        const auto found = std::find_if(records.rbegin(), records.rend(),
                                        [type](const HeaderRecord& r) { return r.header[kTypeField] == type; });
        return found == records.rend() ? nullptr : &*found;
    }
};

// Reads the header blocks [from, dataStart) of an entry.
bool ReadEntryHeaders(int fd, off_t from, off_t dataStart, EntryHeaders& headers)
{
    while (from < dataStart) {
        Block header;
        if (!ReadAt(fd, from, header, sizeof header) || !IsValidHeader(header))
            return false;
        from += kBlock;
        if (from == dataStart) {
            std::memcpy(headers.header, header, sizeof header);
            return true;
        }
        const char type = header[kTypeField];
        const std::int64_t length = ReadNumber(header + kSizeField, kNumberWidth);
        if ((type != GNU_LONG_NAME && type != GNU_LONG_LINK && type != PAX_ENTRY && type != PAX_GLOBAL) ||
            length < 0 || length > kMaxRecord || length > dataStart - kBlock - from)
            return false;
        HeaderRecord& record = headers.records.emplace_back();
        std::memcpy(record.header, header, sizeof header);
        record.data.resize(static_cast<size_t>(length));
        if (!ReadAt(fd, from, record.data.data(), record.data.size()))
            return false;
        from += Padded(length);
    }
    return false;
}

// Writes a record whose size field is made its data's length.
bool WriteRecord(HeaderRecord& record, FILE* out)
{
    if (ReadNumber(record.header + kSizeField, kNumberWidth) != static_cast<std::int64_t>(record.data.size())) {
        PutNumber(record.header + kSizeField, kNumberWidth, record.data.size());
        PutSum(record.header);
    }
    return Write(out, record.header, sizeof record.header) && Write(out, record.data.data(), record.data.size()) &&
           WritePadding(out, static_cast<off_t>(record.data.size()));
}

bool WriteEntryHeaders(EntryHeaders& headers, FILE* out)
{
    for (HeaderRecord& record : headers.records)
        if (!WriteRecord(record, out))
            return false;
    PutSum(headers.header);
    return Write(out, headers.header, sizeof headers.header);
}

// Gives the entry the size and modification time of new data, in its header
// and in its pax records.
bool SetSizeAndTime(EntryHeaders& headers, std::uint64_t size, std::int64_t modified)
{
    PutNumber(headers.header + kSizeField, kNumberWidth, size);
    PutNumber(headers.header + kTimeField, kNumberWidth, static_cast<std::uint64_t>(modified));
    for (HeaderRecord& record : headers.records) {
        if (record.header[kTypeField] != PAX_ENTRY)
            continue;
        TarPaxRecords pax;
        if (!pax.Parse(record.data))
            return false;
        pax.Replace("size", std::to_string(size));
        pax.Replace("mtime", std::to_string(modified));
        record.data = pax.Bytes();
    }
    return true;
}

// The record that holds `name`, too long for the entry's header, in the form
// of the archive's format.
HeaderRecord LongNameRecord(const Block& entryHeader, const std::string& name, const std::string& leaf)
{
    HeaderRecord record;
    std::memcpy(record.header, entryHeader, sizeof record.header);
    if (IsPosixUstar(entryHeader)) {
        record.header[kTypeField] = PAX_ENTRY;
        PutHeaderName(record.header, "PaxHeaders/" + leaf);
        record.data = TarPaxRecords::Record("path", name);
    } else {
        record.header[kTypeField] = GNU_LONG_NAME;
        PutHeaderName(record.header, "././@LongLink");
        record.data = name + '\0';
    }
    PutNumber(record.header + kSizeField, kNumberWidth, record.data.size());
    PutSum(record.header);
    return record;
}

// Replaces the last part of the entry's name with `leaf` wherever the name
// is held: a pax "path" record, else a long-name record, else the header.
bool Rename(EntryHeaders& headers, const std::string& leaf)
{
    HeaderRecord* pax = headers.Last(PAX_ENTRY);
    HeaderRecord* longName = headers.Last(GNU_LONG_NAME);
    TarPaxRecords records;
    if (pax != nullptr && !records.Parse(pax->data))
        return false;
    std::string name;
    const bool inPax = pax != nullptr && records.Find("path", name);
    if (!inPax)
        name = longName != nullptr ? std::string(longName->data.c_str()) : HeaderName(headers.header);
    const size_t slash = name.rfind('/');
    name = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + leaf;

    const bool fits = PutHeaderName(headers.header, name);
    if (inPax) {
        records.Replace("path", name);
        pax->data = records.Bytes();
    } else if (longName != nullptr) {
        longName->data = name + '\0';
    } else if (!fits) {
        headers.records.push_back(LongNameRecord(headers.header, name, leaf));
    }
    return true;
}

// Writes the entry anew with the bytes of `dataFile` as its data.
bool WriteWithNewData(EntryHeaders& headers, const wxString& dataFile, FILE* out)
{
    const FileDescriptor data(dataFile);
    struct stat status {};
    if (data.Get() < 0 || ::fstat(data.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Written as its length was when the header was: a file that changes
    // meanwhile fails the copy rather than giving a header that lies.
    char beyond;
    return SetSizeAndTime(headers, static_cast<std::uint64_t>(status.st_size),
                          std::max<std::int64_t>(status.st_mtime, 0)) &&
           WriteEntryHeaders(headers, out) && CopyRange(data.Get(), 0, status.st_size, out) &&
           WritePadding(out, status.st_size) && ::pread(data.Get(), &beyond, 1, status.st_size) == 0;
}

// Writes the entry spanning [from, end), whose data start at `dataStart`, as
// `change` makes it.
bool WriteChangedEntry(int archive, off_t from, off_t dataStart, off_t end, const wxTarEntry& entry,
                       const TarEntryChange& change, FILE* out)
{
    EntryHeaders headers;
    if (!ReadEntryHeaders(archive, from, dataStart, headers))
        return false;
    switch (change.kind) {
    case TarEntryChange::Kind::NewData:
        return IsRegularTarEntry(entry) && WriteWithNewData(headers, change.value, out);
    case TarEntryChange::Kind::Rename:
        return IsRegularTarEntry(entry) && Rename(headers, change.value.utf8_string()) &&
               WriteEntryHeaders(headers, out) && CopyRange(archive, dataStart, end, out);
    case TarEntryChange::Kind::Remove:
        for (HeaderRecord& record : headers.records)
            if (record.header[kTypeField] == PAX_GLOBAL && !WriteRecord(record, out))
                return false;
        return true;
    }
    return false;
}

}  // namespace
}  // namespace tar_copy

bool CopyTarWithChanges(const wxString& archivePath, const std::map<wxString, TarEntryChange>& changes, FILE* out,
                        std::set<wxString>& changed)
{
    using namespace tar_header;
    using namespace tar_copy;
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
        // A long link target belongs to the entry after it.
        if (entry->GetTypeFlag() == GNU_LONG_LINK)
            continue;
        const off_t entryEnd = dataStart + Padded(static_cast<off_t>(TarDataSize(*entry)));
        const auto change = changes.find(TarEntryRequestName(*entry));
        if (change == changes.end()) {
            if (!CopyRange(archive.Get(), entryStart, entryEnd, out))
                return false;
        } else {
            if (!WriteChangedEntry(archive.Get(), entryStart, dataStart, entryEnd, *entry, change->second, out))
                return false;
            changed.insert(change->first);
        }
        entryStart = entryEnd;
    }
    return !reader.Failed() && CopyRest(archive.Get(), entryStart, out);
}

/*
 * Walks a tar archive in stream order on top of wxWidgets' tar stream. Next() moves to the next
 * entry and Read() takes that entry's data; Next() also calls Read() itself to gather a long name
 * before going on to the entry it belongs to. Both set m_failed, which is never cleared, so after
 * a failure Next() returns only null.
 */
#include "FindWhat/TarArchiveReader.h"

#include <string>

namespace {

// GNU tar's record holding the long name of the entry that follows it.
constexpr int GNU_LONG_NAME = 'L';

constexpr int TAR_REGULAR = '0';
constexpr int TAR_REGULAR_OLD = '\0';
constexpr int TAR_CONTIGUOUS = '7';

}  // namespace

TarArchiveReader::TarArchiveReader(const wxString& archivePath) : m_file(archivePath, "rb"), m_tar(m_file, wxConvUTF8)
{
    m_failed = !m_file.IsOk();
}

std::unique_ptr<wxTarEntry> TarArchiveReader::Next()
{
    if (m_failed)
        return nullptr;
    // Kept outside the loop so that a name read in one pass is still there when the next pass
    // meets its entry.
    wxString longName;
    for (;;) {
        std::unique_ptr<wxTarEntry> entry(m_tar.GetNextEntry());
        if (!entry) {
            // A null entry means either the end or an unreadable header; only the stream's last
            // error tells them apart.
            m_failed = m_tar.GetLastError() != wxSTREAM_EOF;
            return nullptr;
        }
        if (entry->GetTypeFlag() != GNU_LONG_NAME) {
            if (!longName.empty())
                entry->SetName(longName, wxPATH_UNIX);
            return entry;
        }
        if (entry->GetSize() > kMaxLongName) {
            m_failed = true;
            return nullptr;
        }
        std::string bytes;
        char buffer[4096];
        size_t got;
        while ((got = Read(buffer, sizeof buffer)) > 0)
            bytes.append(buffer, got);
        // Fewer bytes than the header promised means the archive ended inside the record.
        if (bytes.size() != static_cast<size_t>(entry->GetSize())) {
            m_failed = true;
            return nullptr;
        }
        longName = wxString::FromUTF8(bytes.c_str());  // ends at the record's NUL
    }
}

size_t TarArchiveReader::Read(void* buffer, size_t size)
{
    if (m_tar.Eof())
        return 0;
    m_tar.Read(buffer, size);
    const size_t got = m_tar.LastRead();
    // Reading nothing at the end of the data is normal, so only other stream errors count as
    // failure.
    if (got == 0 && m_tar.GetLastError() != wxSTREAM_EOF && m_tar.GetLastError() != wxSTREAM_NO_ERROR)
        m_failed = true;
    return got;
}

bool TarArchiveReader::Failed() const
{
    return m_failed;
}

wxString TarEntryRequestName(const wxTarEntry& entry)
{
    wxString name = entry.GetInternalName();
    if (entry.IsDir() && !name.EndsWith("/"))
        name += "/";
    return name;
}

bool IsRegularTarEntry(const wxTarEntry& entry)
{
    const int type = entry.GetTypeFlag();
    return !entry.IsDir() && (type == TAR_REGULAR || type == TAR_REGULAR_OLD || type == TAR_CONTIGUOUS);
}

wxFileOffset TarDataSize(const wxTarEntry& entry)
{
    switch (entry.GetTypeFlag()) {
    case wxTAR_CHRTYPE:
    case wxTAR_BLKTYPE:
    case wxTAR_DIRTYPE:
    case wxTAR_FIFOTYPE:
        return 0;
    default:
        return entry.GetSize();
    }
}

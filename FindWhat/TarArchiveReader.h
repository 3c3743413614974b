#pragma once

#include <cstddef>
#include <memory>

#include <wx/string.h>
#include <wx/tarstrm.h>
#include <wx/wfstream.h>

// Reads the entries of an uncompressed tar archive in stream order, by reading
// only. Names are UTF-8; the records that GNU tar writes for names longer than
// a header holds are folded into the entry they name, so such entries carry
// their whole name.
class TarArchiveReader {
public:
    // The longest long-name record taken; a longer one is a broken archive
    // (no file system has paths near this length).
    static constexpr long long kMaxLongName = 64 * 1024;

    explicit TarArchiveReader(const wxString& archivePath);

    bool IsOk() const { return m_file.IsOk(); }

    // The next entry, or null at the end of the archive or at a header that
    // cannot be read (Failed() tells which).
    std::unique_ptr<wxTarEntry> Next();

    // Reads up to `size` bytes of the current entry's data; 0 at its end.
    size_t Read(void* buffer, size_t size);

    // True when the archive could not be opened, ended inside an entry or
    // header instead of at its end marker, or held a long-name record over
    // kMaxLongName.
    bool Failed() const;

    wxTarInputStream& Stream() { return m_tar; }

    // The offset in the archive file of the current entry's data, just past
    // its header.
    wxFileOffset DataOffset() const { return m_file.TellI(); }

private:
    wxFFileInputStream m_file;
    wxTarInputStream m_tar;
    bool m_failed = false;
};

// The internal name of `entry` in the form the archive operations compare:
// "/"-separated, with a trailing "/" for a folder.
wxString TarEntryRequestName(const wxTarEntry& entry);

// Whether `entry` is a plain file, the only kind whose data is extracted or
// replaced.
bool IsRegularTarEntry(const wxTarEntry& entry);

// The length of the data that follows `entry`'s header in the archive, as
// the reader skips it: devices, folders and pipes carry none.
wxFileOffset TarDataSize(const wxTarEntry& entry);

#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/string.h>

// One row of the duplicates list: a file on disk, or an entry inside a plain
// tar archive (then FullPath is the archive's path, "/" and InnerPath).
struct DuplicateFileEntry {
    wxString FullPath;
    uint64_t Size = 0;
    wxDateTime Created;   // invalid when unknown
    wxDateTime Modified;  // invalid when unknown
    wxString AttributesText;
    wxString InnerPath;  // the entry's name inside its archive
    uint8_t InArchive = 0;
    uint8_t Remote = 0;
    uint32_t Attributes = 0;
    wxString RemoteDisplayPath;
    wxString AccountId;

    // Filled only when the entry is rebuilt from a row of the duplicates
    // list; FullPath then holds the file's folder.
    wxString Name;
    wxString GroupKey;

    // The archive that holds an entry; empty for a file on disk.
    wxString ArchivePath() const;
};

// A duplicate as the finder reports it: the group's representative first,
// then the file found to be its duplicate.
struct DuplicateFilePair {
    DuplicateFileEntry First;
    DuplicateFileEntry Second;
};

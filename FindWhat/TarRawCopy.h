#pragma once

#include <cstdio>
#include <map>
#include <set>

#include <wx/string.h>

// What a copy of a tar archive does to one entry.
struct TarEntryChange {
    enum class Kind {
        NewData,  // the entry's data become the bytes of the file `value`
        Rename,   // the last part of the entry's name becomes `value`
        Remove    // the entry is left out
    };
    Kind kind;
    wxString value;
};

// Writes the tar archive at `archivePath` to `out` block for block as it
// stands, except the entries that `changes` names (by their request name,
// TarEntryRequestName). Every other entry keeps its headers, long-name and
// extended records and data byte for byte, and so do the archive's end
// blocks.
// - NewData (regular files only): the header and extended records change
//   only in size and modification time, which become the file's.
// - Rename (regular files only): the name changes in the records that hold
//   it; a name too long for the header gets the record the archive's format
//   takes for it (a pax record in POSIX archives, else a long-name record).
//   The data are copied as they are.
// - Remove: the entry's header, its long-name and extended records and its
//   data go; archive-wide pax records before it stay.
// `changed` receives the names acted on. False on a read or write failure,
// on a change a named entry cannot take, or on blocks that do not read as a
// tar archive.
bool CopyTarWithChanges(const wxString& archivePath, const std::map<wxString, TarEntryChange>& changes, FILE* out,
                        std::set<wxString>& changed);

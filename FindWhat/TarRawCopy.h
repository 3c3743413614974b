#pragma once

#include <cstdio>
#include <map>
#include <set>

#include <wx/string.h>

// Writes the tar archive at `archivePath` to `out` block for block as it
// stands, except the data of the regular entries that `dataFiles` names (by
// their request name, TarEntryRequestName): each of those takes the bytes of
// its file, and its header and extended records change only in size and
// modification time, which become the file's. Every other entry keeps its
// headers, long-name and extended records and data byte for byte, and so do
// the archive's end blocks. `replaced` receives the names given new data.
// False on a read or write failure, on a named entry that is no regular file,
// or on blocks that do not read as a tar archive.
bool CopyTarWithNewData(const wxString& archivePath, const std::map<wxString, wxString>& dataFiles, FILE* out,
                        std::set<wxString>& replaced);

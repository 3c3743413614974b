#pragma once

#include <wx/string.h>

// An entry of an archive opened for editing from its temporary copy: what
// the watcher of the editing program needs to put the copy back.
struct ArchiveEditRecord {
    wxString tempPath;
    wxString archivePath;
    wxString entryName;
};

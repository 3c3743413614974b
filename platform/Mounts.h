#pragma once

// The mounted file systems, from a mount table in the form of
// /proc/self/mounts.

#include <vector>

#include <wx/string.h>

namespace platform {

extern const char kProcMounts[];

struct MountEntry {
    wxString device;
    wxString mountPoint;
    wxString type;
};

// The entries of a mount table, octal escapes ("\040" for a blank) decoded;
// empty when the table cannot be read.
std::vector<MountEntry> ReadMounts(const wxString& mountsFile = kProcMounts);

// Mount points of the fixed local volumes, in table order without repeats:
// "/" always, then every disk file system on a block device that the kernel
// does not mark removable. Pseudo, memory, network and FUSE file systems
// are left out.
std::vector<wxString> ListFixedVolumes(const wxString& mountsFile = kProcMounts);

}  // namespace platform

#pragma once

// Remote paths by the rules of the account's server type: absolute or
// relative, split into folder and name, resolved, and made into local names.
// Free of shared state: any thread may call them.

#include <wx/string.h>

#include "accounts/AccountEnums.h"

// The path with `separator` in front, a leading run of it made one.
wxString EnsureLeadingSeparator(const wxString& separator, const wxString& path);
// The path ending in `separator`.
wxString EnsureTrailingSeparator(const wxString& separator, const wxString& path);

bool IsAbsoluteRemotePath(ServerType serverType, const wxString& path);

// Splits a (percent-encoded) remote path into folder and name. Writes only the
// outputs that the server type's rule names; the others keep their values.
// `noFolder` is written for BS2000 and Stratus VOS only.
void SplitRemotePath(const wxString& path, ServerType serverType, wxString& folder, wxString& name, bool& noFolder);
// Cuts a dotted Tandem Guardian name (\SYS.$VOL.SUBVOL.FILE) into its parts.
void SplitGuardianPath(const wxString& path, wxString& system, wxString& volume, wxString& subvolume,
                       wxString& file);
// SplitRemotePath of the URL's path.
void SplitRemoteUrl(const wxString& url, ServerType serverType, wxString& folder, wxString& name, bool& noFolder);

// `relative` ("x", "./x", "../x", "a/../b") resolved against the folder `base`
// one segment at a time; ".." never climbs above the base's root.
wxString ResolveRelativeRemotePath(const wxString& base, const wxString& relative);

// A remote name made safe as one local file name: the characters ?|<>:\/"*
// become "_", control characters go, and "", "." and ".." (which would name
// the folder itself or its parent) become "_" and "__".
wxString MakeValidFileName(const wxString& name);

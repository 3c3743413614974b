#pragma once

// Where the companion programs are registered: the App Paths keys of the
// registry layer, whose default value is the program's path and whose value
// "Version" ("major.minor.build.revision") stands in for the version
// resource that Linux executables lack. Programs not registered are looked
// for on PATH.

#include <cstdint>

#include <wx/string.h>

namespace platform {

// The parent key of every App Paths registration.
extern const char kAppPathsKey[];

// A version in the two words of a version resource: major and minor in the
// high and low halves of `ms`, build and revision in those of `ls`.
struct FileVersion {
    uint32_t ms = 0;
    uint32_t ls = 0;
};

// Reads "a.b.c.d" (missing trailing parts count as 0); false for any other text.
bool ParseVersionText(const wxString& text, FileVersion& version);

// Reads the default value of `keyPath`, opened under the current user and,
// when it is not there, under the machine. `version` receives the same key's
// "Version" value when it has a valid one. False when neither root has the
// key or the key has no default value; the outputs then stay unchanged.
bool ReadAppPath(const wxString& keyPath, wxString& path, FileVersion* version, bool* hasVersion);

// The version registered for the program at `path`: the "Version" value of
// an App Paths key whose default value is `path` (current user first).
bool GetRegisteredFileVersion(const wxString& path, FileVersion& version);

// The first executable regular file `name` in the folders of PATH (empty
// entries, which would mean the working folder, are skipped); empty when
// there is none.
wxString FindProgramOnPath(const wxString& name);

}  // namespace platform

#pragma once

// A small registry of the companion programs: keys with named text values,
// stored in INI files, one per root:
//
//   [software\microsoft\windows\currentversion\app paths\brindle64.exe]
//   @=/opt/brindle/bin/brindle64
//   Version=12.0.0.25
//
// "@" names the key's default (unnamed) value. Key paths and value names are
// compared without regard to case; blank lines and lines starting with ";"
// or "#" are ignored.
//
// Registry values are only ever changed through the functions below, which
// rewrite a root's file through StagedFile under a lock, so that a failed
// write never loses the old file and concurrent writers never lose each
// other's changes.

#include <map>
#include <string>

#include <wx/string.h>

namespace platform {

enum class RegistryRoot {
    CurrentUser,   // "Qorsoft/registry.ini" under the XDG configuration home
    LocalMachine,  // "Qorsoft/registry.ini" in the first of $XDG_CONFIG_DIRS (default /etc/xdg)
};

// The file behind a root (looked up anew on each call).
wxString GetRegistryFile(RegistryRoot root);

// Values of each key of a registry file's text, by lower-case key path and
// lower-case value name. Malformed lines are skipped.
using RegistryValues = std::map<wxString, wxString>;
std::map<wxString, RegistryValues> ParseRegistryText(const std::string& text);

// Every key of a root's file; empty when the file cannot be read. The first
// read of a file in a run removes the copies that killed saves left of it.
std::map<wxString, RegistryValues> ReadRegistryFile(const wxString& file);

// The two views of the registry that a 32-bit program sees on a 64-bit
// system: the native keys as their paths spell them, and the 32-bit keys,
// whose paths below "Software" run through "Software\Wow6432Node".
enum class RegistryView {
    Native,
    Bits32,
};

// The path that `path` has in `view`.
wxString KeyPathInView(const wxString& path, RegistryView view);

// Adds a key to a root when it is missing. False when the file cannot be
// changed or the path cannot be stored.
bool CreateRegistryKey(RegistryRoot root, const wxString& path);

// Sets a text value (the empty name is the default value), creating the key
// when missing. False when the file cannot be changed or the path, name or
// value cannot be stored as given (line breaks, "=" in a name, blanks at
// either end).
bool SetRegistryValue(RegistryRoot root, const wxString& path, const wxString& name, const wxString& value);

enum class RegistryDeletion {
    Deleted,
    NotFound,
    Failed,
};

// Deletes a key with every key below it.
RegistryDeletion DeleteRegistryTree(RegistryRoot root, const wxString& path);

// One key opened for reading.
class RegistryKey {
public:
    // Opens `path` under `root`; false when the file or the key does not exist.
    bool Open(RegistryRoot root, const wxString& path);
    bool OpenInFile(const wxString& file, const wxString& path);
    bool IsOpen() const { return m_open; }
    void Close();

    // Reads a value; the empty name reads the default value.
    bool QueryValue(const wxString& name, wxString& value) const;

private:
    RegistryValues m_values;
    bool m_open = false;
};

}  // namespace platform

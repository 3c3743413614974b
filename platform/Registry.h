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

// Every key of a root's file; empty when the file cannot be read.
std::map<wxString, RegistryValues> ReadRegistryFile(const wxString& file);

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

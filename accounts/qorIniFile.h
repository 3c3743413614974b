#pragma once

// The older shared account file: sections of key=value lines in the ANSI code
// page, written with sections in name order and keys in order (keys that both
// begin with a digit by their number), each section followed by an empty line,
// every line ending in CR LF.

#include <map>
#include <string>

#include <wx/string.h>

namespace qor {

class qorIniFile {
public:
    using Keys = std::map<wxString, wxString>;

    // Replaces the content by the sections of a file's bytes; false for an
    // empty file or one over 10 MiB. A line's CR before its LF is dropped.
    bool Read(const std::string& bytes);
    // The document's bytes; false when it holds no section. Keys that begin
    // with "[" are left out: their lines would read back as section headers.
    bool Write(std::string& bytes);

    const Keys* GetSection(const wxString& name) const;
    const std::map<wxString, Keys>& GetSections() const { return m_sections; }
    // Sets the key, creating the section. With `deleteWhenEmpty`, an empty key
    // deletes the section and an empty value the key.
    bool SetValue(const wxString& section, const wxString& key, const wxString& value, bool deleteWhenEmpty);
    bool DeleteSection(const wxString& name);
    // False only when the section is missing.
    bool DeleteKey(const wxString& section, const wxString& key);
    bool IsChanged() const { return m_changed; }

private:
    void ReadBody(const std::string& bytes, size_t begin, size_t end, Keys& keys) const;

    std::map<wxString, Keys> m_sections;
    bool m_changed = false;
};

}  // namespace qor

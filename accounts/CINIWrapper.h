#pragma once

// The text of the shared account files in memory: sections of key = value
// lines, names and keys matched without letter case, the first spelling kept.
// No quoting: a value runs from the first "=" of its line to the line end.

#include <list>
#include <map>
#include <utility>

#include <wx/string.h>

namespace qor {

class CINISection {
public:
    using Pair = std::pair<wxString, wxString>;

    explicit CINISection(const wxString& name) : m_name(name) {}

    const wxString& GetName() const { return m_name; }
    const std::list<Pair>& GetPairs() const { return m_pairs; }
    // The key's value; a missing key is added at the end with an empty value.
    wxString& Value(const wxString& key);
    bool RemoveKey(const wxString& key);
    void Clear();

private:
    wxString m_name;
    std::list<Pair> m_pairs;
    std::map<wxString, std::list<Pair>::iterator> m_index;  // by lower-case key
};

class CINIWrapper {
public:
    CINIWrapper() = default;
    explicit CINIWrapper(const wxString& text) { Parse(text); }

    // Empties the document, then reads `text`.
    void Parse(const wxString& text);
    // Header and key lines of every section, each line ending in CR LF. Line
    // breaks inside names, keys or values are written as blanks, so no text
    // can add lines of its own.
    wxString ToString() const;

    // The section of that name, added at the end when missing; the name must
    // not be empty.
    CINISection& AddSection(const wxString& name);
    CINISection* GetSection(const wxString& name);
    bool RemoveSection(const wxString& name);
    // Removes every key and keeps the section in its place.
    bool ClearSection(const wxString& name);

private:
    std::list<CINISection> m_sections;
    std::map<wxString, std::list<CINISection>::iterator> m_index;  // by lower-case name
};

}  // namespace qor

#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

namespace platform {

// The text of a registry file (the format Registry.h describes) opened for
// change. Keys and values are changed line by line, so comments, the order
// and the spelling of everything else stay as they were.
class RegistryDocument {
public:
    explicit RegistryDocument(const std::string& text);

    std::string Text() const;

    bool HasKey(const wxString& path) const;
    // Adds the key when it is missing; false for a path the file cannot hold.
    bool CreateKey(const wxString& path);
    // Sets a value (the empty name is the default value), creating the key
    // when missing. False when the path, name or value would not read back as
    // given: line breaks anywhere, "=" in a name, blanks at either end.
    bool SetValue(const wxString& path, const wxString& name, const wxString& value);
    // Removes the key and every key below it; false when there was none.
    bool DeleteTree(const wxString& path);

private:
    struct Section {
        wxString key;  // lower case; empty for a malformed header
        std::vector<std::string> lines;  // the header line first
    };

    std::vector<std::string> m_leading;  // lines before the first header
    std::vector<Section> m_sections;
};

}  // namespace platform

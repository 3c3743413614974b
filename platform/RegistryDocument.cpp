#include "platform/RegistryDocument.h"

#include <algorithm>

namespace platform {

namespace {

wxString Trimmed(const wxString& text)
{
    wxString copy = text;
    return copy.Trim(true).Trim(false);
}

wxString LineText(const std::string& line)
{
    return Trimmed(wxString::FromUTF8(line));
}

// The lower-case key of a header line; false for any other line.
bool HeaderKey(const wxString& line, wxString& key)
{
    if (line.empty() || line[0] != '[')
        return false;
    key = line.Last() == ']' ? Trimmed(line.Mid(1, line.length() - 2)).Lower() : wxString();
    return true;
}

// The lower-case value name of a value line ("" for "@"); false for others.
bool ValueName(const wxString& line, wxString& name)
{
    const int equals = line.Find('=');
    if (line.empty() || line[0] == ';' || line[0] == '#' || equals == wxNOT_FOUND)
        return false;
    name = Trimmed(line.Left(equals)).Lower();
    if (name == "@")
        name.clear();
    return true;
}

// Whether `text` reads back unchanged from a line of the file.
bool Storable(const wxString& text)
{
    return !text.Contains("\n") && !text.Contains("\r") && !text.Contains(wxString(wxUniChar(0))) &&
           Trimmed(text) == text;
}

bool StorableKey(const wxString& path)
{
    return !path.empty() && Storable(path);
}

}  // namespace

RegistryDocument::RegistryDocument(const std::string& text)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        wxString key;
        if (HeaderKey(LineText(line), key))
            m_sections.push_back(Section{key, {}});
        (m_sections.empty() ? m_leading : m_sections.back().lines).push_back(std::move(line));
    }
}

std::string RegistryDocument::Text() const
{
    std::string text;
    auto append = [&text](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            text += line + "\n";
    };
    append(m_leading);
    for (const Section& section : m_sections)
        append(section.lines);
    return text;
}

bool RegistryDocument::HasKey(const wxString& path) const
{
    const wxString key = Trimmed(path).Lower();
    return std::any_of(m_sections.begin(), m_sections.end(),
                       [&key](const Section& section) { return !key.empty() && section.key == key; });
}

bool RegistryDocument::CreateKey(const wxString& path)
{
    if (!StorableKey(path))
        return false;
    if (!HasKey(path))
        m_sections.push_back(Section{path.Lower(), {("[" + path + "]").utf8_string()}});
    return true;
}

bool RegistryDocument::SetValue(const wxString& path, const wxString& name, const wxString& value)
{
    if (!Storable(name) || name.Contains("=") || name == "@" || !Storable(value) || !CreateKey(path))
        return false;
    const wxString key = path.Lower();
    const wxString lowerName = name.Lower();
    Section* first = nullptr;
    for (Section& section : m_sections) {
        if (section.key != key)
            continue;
        if (first == nullptr)
            first = &section;
        auto& lines = section.lines;
        lines.erase(std::remove_if(lines.begin() + 1, lines.end(),
                                   [&lowerName](const std::string& line) {
                                       wxString lineName;
                                       return ValueName(LineText(line), lineName) && lineName == lowerName;
                                   }),
                    lines.end());
    }
    first->lines.push_back(((name.empty() ? wxString("@") : name) + "=" + value).utf8_string());
    return true;
}

bool RegistryDocument::DeleteTree(const wxString& path)
{
    const wxString key = Trimmed(path).Lower();
    if (key.empty())
        return false;
    const auto old = m_sections.size();
    m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                    [&key](const Section& section) {
                                        return section.key == key || section.key.StartsWith(key + "\\");
                                    }),
                     m_sections.end());
    return m_sections.size() != old;
}

}  // namespace platform

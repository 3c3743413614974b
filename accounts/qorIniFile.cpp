/*
 * Reads and writes sections of key=value lines, held as a map of maps. Read finds the section
 * headers in the raw bytes and gives each body to ReadBody, which decodes the names and values;
 * Write orders the keys with KeyLess and encodes the whole text at the end. The edit methods set
 * the changed flag, and only a successful Write clears it.
 */
#include "accounts/qorIniFile.h"

#include <algorithm>
#include <set>
#include <vector>

#include "accounts/AccountFileText.h"
#include "accounts/AccountValueText.h"

namespace qor {

namespace {

constexpr size_t kMaxFileBytes = 10 * 1024 * 1024;
constexpr size_t kMaxLineBytes = 32768;

bool StartsWithDigit(const wxString& key) { return !key.empty() && key[0] >= '0' && key[0] <= '9'; }

// Keys that both begin with a digit compare by their number, the rest by code units.
bool KeyLess(const wxString& a, const wxString& b)
{
    // By number "9" comes before "10", which code units would reverse. Keys with equal numbers
    // fall through to the text comparison, so their order stays defined.
    if (StartsWithDigit(a) && StartsWithDigit(b)) {
        const int32_t left = ParseInt32(a);
        const int32_t right = ParseInt32(b);
        if (left != right)
            return left < right;
    }
    return a.compare(b) < 0;
}

// Keeps a "[" inside a line, as in "k=[a]", from being taken for a section header.
bool AtLineStart(const std::string& bytes, size_t at) { return at == 0 || bytes[at - 1] == '\n'; }

}  // namespace

void qorIniFile::ReadBody(const std::string& bytes, size_t begin, size_t end, Keys& keys) const
{
    for (size_t start = begin; start < end;) {
        const size_t lineEnd = bytes.find('\n', start);
        if (lineEnd == std::string::npos || lineEnd >= end)
            return;  // a last line without its line end is not read
        size_t length = lineEnd - start;
        if (length > 0 && bytes[lineEnd - 1] == '\r')
            --length;
        // Bytes past the limit are dropped, not read as another line, because the next start is
        // taken from the line end.
        const std::string line = bytes.substr(start, std::min(length, kMaxLineBytes));
        // The first "=" splits the line: "a=b=c" gives key "a" and value "b=c". Lines without one
        // are skipped, and a repeated key keeps its last value.
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            keys[DecodeAnsiText(line.substr(0, equals))] = DecodeAnsiText(line.substr(equals + 1));
        start = lineEnd + 1;
    }
}

bool qorIniFile::Read(const std::string& bytes)
{
    // Cleared before the size checks, so a refused file leaves the document empty.
    m_sections.clear();
    if (bytes.empty() || bytes.size() > kMaxFileBytes)
        return false;
    // The text ends at the first zero byte; without one, find returns npos and substr takes
    // everything.
    const std::string text = bytes.substr(0, bytes.find('\0'));
    std::set<std::string> seen;
    for (size_t open = text.find('['); open != std::string::npos; open = text.find('[', open + 1)) {
        if (!AtLineStart(text, open))
            continue;
        const size_t close = text.find(']', open + 1);
        if (close == std::string::npos)
            break;
        const std::string name = text.substr(open + 1, close - open - 1);
        if (!seen.insert(name).second)
            continue;  // only the first section of a name is read
        const size_t next = text.find("\n[", close + 1);
        // The extra 1 keeps the line feed before the next header inside this body. In
        // "[A]\r\nk=v\r\n[B]" next is 9 and end 10; with end 9, ReadBody would drop "k=v" as an
        // unfinished line.
        const size_t end = next == std::string::npos ? text.size() : next + 1;
        ReadBody(text, close + 1, end, m_sections[DecodeAnsiText(name)]);
    }
    return true;
}

bool qorIniFile::Write(std::string& bytes)
{
    if (m_sections.empty())
        return false;
    wxString text;
    for (const auto& [name, keys] : m_sections) {
        std::vector<const Keys::value_type*> ordered;
        for (const auto& pair : keys) {
            // A key line that begins with "[" would read back as a section header.
            if (!pair.first.StartsWith("["))
                ordered.push_back(&pair);
        }
        // A section with no key to write gets no header either, so it is gone when the file is
        // read again.
        if (ordered.empty())
            continue;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto* a, const auto* b) { return KeyLess(a->first, b->first); });
        text << '[' << AccountFileLine(name) << "]\r\n";
        for (const auto* pair : ordered)
            text << AccountFileLine(pair->first) << '=' << AccountFileLine(pair->second) << "\r\n";
        text << "\r\n";
    }
    // On failure the changed flag stays as it was, so the edits still count as unsaved.
    if (!EncodeAnsiText(text, bytes))
        return false;
    m_changed = false;
    return true;
}

const qorIniFile::Keys* qorIniFile::GetSection(const wxString& name) const
{
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? nullptr : &found->second;
}

bool qorIniFile::SetValue(const wxString& section, const wxString& key, const wxString& value, bool deleteWhenEmpty)
{
    // Tested before the value: with the flag set, an empty key deletes the whole section even when
    // a value is given.
    if (deleteWhenEmpty && key.empty())
        return DeleteSection(section);
    if (deleteWhenEmpty && value.empty())
        return DeleteKey(section, key);
    m_sections[section][key] = value;
    // Set even when the key already had this value.
    m_changed = true;
    return true;
}

bool qorIniFile::DeleteSection(const wxString& name)
{
    if (m_sections.erase(name) == 0)
        return false;
    m_changed = true;
    return true;
}

bool qorIniFile::DeleteKey(const wxString& section, const wxString& key)
{
    const auto found = m_sections.find(section);
    if (found == m_sections.end())
        return false;
    // A key missing from an existing section still returns true, but does not mark the document
    // changed.
    if (found->second.erase(key) != 0)
        m_changed = true;
    return true;
}

}  // namespace qor

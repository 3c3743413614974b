/*
 * Reads account file text into sections of pairs, lets callers edit them by name, and writes the
 * text back. The document and each section pair a list, which keeps the file order, with a map
 * from the lower-case name to the list position. The two must change together, or a lookup reaches
 * an erased element. Parsing adds through AddSection and Value, so repeated sections merge, and a
 * repeated key keeps its first place but takes its last value.
 */
#include "accounts/CINIWrapper.h"

#include <wx/debug.h>

#include "accounts/AccountFileText.h"

namespace qor {

namespace {

bool IsLineEnd(wxUniChar c) { return c == '\r' || c == '\n'; }
bool IsBlank(wxUniChar c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' '; }

size_t LineEnd(const wxString& text, size_t from)
{
    while (from < text.length() && !IsLineEnd(text[from]))
        ++from;
    return from;
}

}  // namespace

wxString& CINISection::Value(const wxString& key)
{
    const wxString lower = key.Lower();
    const auto found = m_index.find(lower);
    if (found != m_index.end())
        return found->second->second;
    m_pairs.emplace_back(key, wxString());
    // A list iterator stays good while other pairs are added or erased, so the map can hold it.
    m_index[lower] = std::prev(m_pairs.end());
    return m_pairs.back().second;
}

bool CINISection::RemoveKey(const wxString& key)
{
    const auto found = m_index.find(key.Lower());
    if (found == m_index.end())
        return false;
    // The list goes first: the map entry holds the iterator needed to erase the pair.
    m_pairs.erase(found->second);
    m_index.erase(found);
    return true;
}

void CINISection::Clear()
{
    m_pairs.clear();
    m_index.clear();
}

void CINIWrapper::Parse(const wxString& text)
{
    m_sections.clear();
    m_index.clear();
    const size_t length = text.length();
    CINISection* section = nullptr;
    size_t i = 0;
    while (i < length) {
        const wxUniChar c = text[i];
        // Skips line ends and indents alike. Blanks before "=" are not trimmed and stay part of
        // the key.
        if (IsBlank(c)) {
            ++i;
            continue;
        }
        if (c == '[') {
            size_t close = i + 1;
            while (close < length && text[close] != ']' && !IsLineEnd(text[close]))
                ++close;
            // Until a complete header with a name follows, key lines are dropped rather than added
            // to the section before.
            section = nullptr;
            if (close < length && text[close] == ']') {
                const wxString name = text.substr(i + 1, close - i - 1);
                if (!name.empty())
                    section = &AddSection(name);
                i = LineEnd(text, close);
            } else {
                i = close;  // a header cut by its line end is dropped
            }
            continue;
        }
        const size_t end = LineEnd(text, i);
        if (section != nullptr) {
            const size_t equals = text.find('=', i);
            // The search may run past this line, hence the check against its end. "a=b=c" gives
            // key "a" and value "b=c"; a line starting with "=" has no key and is skipped.
            if (equals != wxString::npos && equals < end && equals > i)
                section->Value(text.substr(i, equals - i)) = text.substr(equals + 1, end - equals - 1);
        }
        i = end;
    }
}

// Lines that Parse did not store, such as those without "=", are absent from the result.
wxString CINIWrapper::ToString() const
{
    wxString text;
    for (const CINISection& section : m_sections) {
        text << '[' << AccountFileLine(section.GetName()) << "]\r\n";
        for (const auto& [key, value] : section.GetPairs())
            text << AccountFileLine(key) << '=' << AccountFileLine(value) << "\r\n";
    }
    return text;
}

CINISection& CINIWrapper::AddSection(const wxString& name)
{
    wxASSERT_MSG(!name.empty(), "!sectionName.empty()");
    const wxString lower = name.Lower();
    const auto found = m_index.find(lower);
    if (found != m_index.end())
        return *found->second;
    m_sections.emplace_back(name);
    m_index[lower] = std::prev(m_sections.end());
    return m_sections.back();
}

CINISection* CINIWrapper::GetSection(const wxString& name)
{
    const auto found = m_index.find(name.Lower());
    return found == m_index.end() ? nullptr : &*found->second;
}

bool CINIWrapper::RemoveSection(const wxString& name)
{
    const auto found = m_index.find(name.Lower());
    if (found == m_index.end())
        return false;
    m_sections.erase(found->second);
    m_index.erase(found);
    return true;
}

bool CINIWrapper::ClearSection(const wxString& name)
{
    CINISection* section = GetSection(name);
    if (section == nullptr)
        return false;
    section->Clear();
    return true;
}

}  // namespace qor

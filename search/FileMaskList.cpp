#include "search/FileMaskList.h"

#include <stdexcept>

void FileMaskList::AddMask(const wxString& mask)
{
    const wxString m = mask.Lower();
    if (m == "*.*" || m == "*")
        AllMatch = true;
    if (!m.Contains("*")) {
        PlainMasks.push_back(m);
        return;
    }
    wxString pattern = "\\b" + m + "\\b";
    pattern.Replace("*", ".*");
    try {
        Patterns.emplace_back(pattern.ToStdWstring());
    } catch (const boost::regex_error&) {
        // The mask came from the user and is no valid expression ("[a*"):
        // keep it as an exact name.
        PlainMasks.push_back(m);
    }
}

bool FileMaskList::Matches(const wxString& name) const
{
    if (AllMatch)
        return true;
    const wxString n = name.Lower();
    for (const wxString& plain : PlainMasks) {
        if (n == plain)
            return true;
    }
    if (Patterns.empty())
        return false;
    const std::wstring text = n.ToStdWstring();
    for (const boost::wregex& pattern : Patterns) {
        try {
            if (boost::regex_search(text, pattern))
                return true;
        } catch (const std::runtime_error&) {
            // The expression grew too complex for this name: no match.
        }
    }
    return false;
}

void FileMaskList::Clear()
{
    AllMatch = false;
    PlainMasks.clear();
    Patterns.clear();
}

bool FileMaskList::IsEmpty() const
{
    return !AllMatch && PlainMasks.empty() && Patterns.empty();
}

#pragma once

#include <vector>

#include <boost/regex.hpp>
#include <wx/string.h>

// A compiled list of file masks ("*.*", "txt", "a*b"). A mask without "*" is
// an exact, case-insensitive name; a mask with "*" is searched for anywhere in
// the name as a regular expression between word boundaries, "*" standing for
// any run of characters. An empty list stands for "no masks".
class FileMaskList {
public:
    void AddMask(const wxString& mask);
    bool Matches(const wxString& name) const;
    void Clear();
    bool IsEmpty() const;

    bool AllMatch = false;
    std::vector<wxString> PlainMasks;
    std::vector<boost::wregex> Patterns;
};

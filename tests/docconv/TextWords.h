#pragma once

// The words of a text in order: runs of letters and digits. Peers lay out a
// document's text differently; its words in order are what must agree.

#include <vector>

#include <wx/string.h>

namespace olvex::test {

inline std::vector<wxString> Words(const wxString& text)
{
    std::vector<wxString> words;
    wxString word;
    for (const wxUniChar c : text + " ") {
        if (wxIsalnum(c)) {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace olvex::test

#pragma once

#include <wx/string.h>

#include "search/PatternNode.h"

namespace qor {

// A pattern of the program's own engine, tested against whole texts (file
// names, lines). The pattern is compiled on the first Match and again only
// when the pattern or the case rule changes.
class RegularExpression {
public:
    virtual ~RegularExpression();

    // Copies the pattern; always true.
    virtual bool SetPattern(const wxString& pattern);

    // Whether `text` contains a match.
    virtual bool Match(const wxString& text, bool matchCase, bool wholeWord);

protected:
    RegularExpression(bool unixSyntax, char escapeChar);

    wxString m_pattern;

private:
    void Compile(bool matchCase);

    const bool m_unixSyntax;
    const char m_escapeChar;
    PatternTable m_table;
    bool m_compiled = false;
    bool m_compiledMatchCase = false;
};

}  // namespace qor

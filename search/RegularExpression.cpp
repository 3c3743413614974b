/*
 * Tests texts against a pattern that is compiled lazily. SetPattern only stores the pattern and
 * marks the table stale; Match recompiles when it is stale or was built for the other case rule,
 * then searches the table.
 */
#include "search/RegularExpression.h"

#include <string>

#include <wx/log.h>

#include "search/PatternCompiler.h"
#include "search/PatternSearch.h"
#include "util/ovConverter/Utf16Text.h"

namespace qor {

RegularExpression::RegularExpression(bool unixSyntax, char escapeChar)
    : m_unixSyntax(unixSyntax), m_escapeChar(escapeChar)
{
}

RegularExpression::~RegularExpression() = default;

bool RegularExpression::SetPattern(const wxString& pattern)
{
    m_pattern = pattern;
    m_compiled = false;
    return true;
}

void RegularExpression::Compile(bool matchCase)
{
    if (!m_table)
        m_table = MakePatternTable();
    const std::u16string pattern = ToUtf16(m_pattern);
    std::string failure;
    CompilePattern(pattern.c_str(), matchCase, true, m_table.get(), kPatternTableSize, m_unixSyntax, m_escapeChar,
                   &failure);
    if (!failure.empty())
        wxLogError("Regular expression not compiled: %s", failure);
    // Set after a failed compile as well, so the error is logged once and not again by each Match
    // with the same case rule.
    m_compiled = true;
    m_compiledMatchCase = matchCase;
}

bool RegularExpression::Match(const wxString& text, bool matchCase, bool wholeWord)
{
    if (!m_compiled || m_compiledMatchCase != matchCase)
        Compile(matchCase);
    return FindPatternMatch(m_table.get(), kPatternTableSize, ToUtf16(text), matchCase, wholeWord).found;
}

}  // namespace qor

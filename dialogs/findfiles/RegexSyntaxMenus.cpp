/*
 * Supplies the rows of the three syntax menus, turns a picked row into text for the find-what box,
 * and escapes names for the editor syntax. RegexMenuItems and RegexMenuLabel give the rows and
 * their labels; RegexInsertionFor takes the picked id and tries the skeleton table before the
 * menu's own tokens. The ids tie these tables together, so an id changed in a menu table must
 * change in kSkeletons too.
 */
#include "dialogs/findfiles/RegexSyntaxMenus.h"

#include <wx/intl.h>

namespace {

// wxTRANSLATE only marks a description for the message catalogue. The lookup waits until
// RegexMenuLabel runs, so these tables can be filled before a locale is chosen. The ids here run
// from 11220 to 11235 and must not overlap the other two blocks.
const std::vector<RegexMenuItem> kBrindle = {
    {11220, "?", wxTRANSLATE("Any single character (except newline)")},
    {11221, "++", wxTRANSLATE("Zero or more preceding character/expression")},
    {11222, "+", wxTRANSLATE("One or more preceding character/expression")},
    {11223, "*", wxTRANSLATE("Any character (except newline) any times")},
    {11224, "%", wxTRANSLATE("Start of line")},
    {11225, "$", wxTRANSLATE("End of line")},
    {11226, "^t", wxTRANSLATE("Tab character")},
    {11227, "^b", wxTRANSLATE("Page break")},
    {11228, "^r", wxTRANSLATE("Carriage return (CR only)(MAC files)")},
    {11229, "^n", wxTRANSLATE("Line feed (LF only)(UNIX files)")},
    {11230, "^p", wxTRANSLATE("Carriage return/line feed (CR/LF)(DOS files)")},
    {11231, "[xyz]", wxTRANSLATE("Any one character in the set")},
    {11232, "[~xyz]", wxTRANSLATE("Any character NOT in the set")},
    {11233, "^{A^}^{B^}", wxTRANSLATE("A OR B")},
    {11234, "\\^", wxTRANSLATE("Escape special character")},
    {11235, "^(^)", wxTRANSLATE("Bracket or tag an expression")},
};

// Ids 11190 to 11210. A row whose token is a sample, such as "(expression)", needs a kSkeletons
// row as well, or the sample itself would be inserted.
const std::vector<RegexMenuItem> kUnix = {
    {11190, ".", wxTRANSLATE("Any single character (except newline)")},
    {11191, "*", wxTRANSLATE("Zero or more preceding character/expression")},
    {11192, "+", wxTRANSLATE("One or more preceding character/expression")},
    {11193, "(expression)", wxTRANSLATE("Bracket or tag an expression")},
    {11194, "^", wxTRANSLATE("Start of line")},
    {11195, "$", wxTRANSLATE("End of line")},
    {11196, "\\t", wxTRANSLATE("Tab character")},
    {11197, "\\r", wxTRANSLATE("Carriage return")},
    {11198, "\\n", wxTRANSLATE("Line feed")},
    {11199, "\\p", wxTRANSLATE("CR/LF same as (\\r\\n)")},
    {11200, "[xyz]", wxTRANSLATE("Any one character in the set")},
    {11201, "[^xyz]", wxTRANSLATE("Any character NOT in the set")},
    {11202, "\\", wxTRANSLATE("Escape special character")},
    {11203, "|", wxTRANSLATE("Or")},
    {11204, "\\W", wxTRANSLATE("Any character except alphanumeric characters and underscore")},
    {11205, "\\w", wxTRANSLATE("Any alphanumeric character including underscore")},
    {11206, "\\S", wxTRANSLATE("Non-whitespace character")},
    {11207, "\\s", wxTRANSLATE("Whitespace character")},
    {11208, "\\f", wxTRANSLATE("Form feed character")},
    {11209, "\\D", wxTRANSLATE("Non-digit character")},
    {11210, "\\d", wxTRANSLATE("Digit character")},
};

// Ids 11150 to 11178. The counted repeats show letters in the label, as in "{n,m}", but are
// inserted without them, as "{,}".
const std::vector<RegexMenuItem> kPerl = {
    {11150, ".", wxTRANSLATE("Any single character (except newline)")},
    {11152, "*", wxTRANSLATE("Zero or more preceding character/expression")},
    {11153, "+", wxTRANSLATE("One or more preceding character/expression")},
    {11154, "(expression)", wxTRANSLATE("Bracket or tag an expression")},
    {11155, "^", wxTRANSLATE("Start of line")},
    {11156, "$", wxTRANSLATE("End of line")},
    {11157, "\\<", wxTRANSLATE("Beginning of word")},
    {11158, "\\>", wxTRANSLATE("End of word")},
    {11159, "\\t", wxTRANSLATE("Tab character")},
    {11160, "\\r", wxTRANSLATE("Carriage return")},
    {11161, "\\n", wxTRANSLATE("Line feed")},
    {11162, "[xyz]", wxTRANSLATE("Any one character in the set")},
    {11163, "[^xyz]", wxTRANSLATE("Any character NOT in the set")},
    {11164, "\\", wxTRANSLATE("Escape special character")},
    {11165, "|", wxTRANSLATE("Or")},
    {11166, "a(?!b)", wxTRANSLATE("'a' not followed by a 'b'")},
    {11167, "\\", wxTRANSLATE("Escape special character")},
    {11168, "\\xdd", wxTRANSLATE("Hexadecimal escape sequence")},
    {11169, "\\W", wxTRANSLATE("Non-word character")},
    {11170, "\\w", wxTRANSLATE("Word character including underscore")},
    {11171, "\\S", wxTRANSLATE("Non-whitespace character")},
    {11172, "\\s", wxTRANSLATE("Whitespace character")},
    {11173, "\\f", wxTRANSLATE("Form feed character")},
    {11174, "\\D", wxTRANSLATE("Non-digit character")},
    {11175, "\\d", wxTRANSLATE("Digit character")},
    {11176, "{n}", wxTRANSLATE("Match exactly n times")},
    {11177, "{n,}", wxTRANSLATE("Match at least n times")},
    {11178, "{n,m}", wxTRANSLATE("Match at least n but not more than m times")},
};

// Constructs whose token is a sample: they insert their skeleton with the
// caret where the user fills in.
struct Skeleton {
    int id;
    const char* text;
    // Counted in characters from the start of `text`: 2 in "[^]" puts the caret between "^" and
    // "]".
    long caretOffset;
};

// One table serves all three syntaxes, because their id blocks do not overlap; rows with the same
// skeleton stand together whatever their syntax.
const Skeleton kSkeletons[] = {
    {11154, "()", 1},   {11193, "()", 1},       {11162, "[]", 1},  {11200, "[]", 1},  {11231, "[]", 1},
    {11163, "[^]", 2},  {11201, "[^]", 2},      {11166, "(?!)", 1}, {11168, "\\x", 2}, {11176, "{}", 1},
    {11177, "{,}", 1},  {11178, "{,}", 1},      {11232, "[~]", 2}, {11233, "^{^}^{^}", 2},
    {11234, "^", 1},    {11235, "^(^)", 2},
};

}  // namespace

// The reference is to a table that lives as long as the program, so callers may keep it. Brindle
// leaves the switch for the last return, which also covers a value outside the enumeration.
const std::vector<RegexMenuItem>& RegexMenuItems(RegexSyntaxKind syntax)
{
    switch (syntax) {
    case RegexSyntaxKind::Perl:
        return kPerl;
    case RegexSyntaxKind::Unix:
        return kUnix;
    case RegexSyntaxKind::Brindle:
        break;
    }
    return kBrindle;
}

// The Tab puts the description where wxWidgets menu items carry their accelerator text, apart from
// the token.
wxString RegexMenuLabel(const RegexMenuItem& item)
{
    return wxString::FromUTF8(item.token) + "\t" + wxGetTranslation(item.description);
}

RegexInsertion RegexInsertionFor(RegexSyntaxKind syntax, int id)
{
    // Skeletons are matched by id alone, without looking at `syntax`. They must come first, since
    // the same ids also stand in the menu tables with their sample tokens.
    for (const Skeleton& skeleton : kSkeletons)
        if (skeleton.id == id)
            return {wxString::FromUTF8(skeleton.text), skeleton.caretOffset};
    for (const RegexMenuItem& item : RegexMenuItems(syntax)) {
        if (item.id == id) {
            const wxString token = wxString::FromUTF8(item.token);
            // The length is the caret offset behind the whole token: "\\t" is two characters, a
            // backslash and "t", and gives 2.
            return {token, static_cast<long>(token.length())};
        }
    }
    return {};
}

bool EscapeEditorRegexSpecials(wxString& text)
{
    if (text.empty())
        return false;
    // "^" must be the first character handled. In a later round it would also match the escapes
    // already inserted and double them. "^+" becomes "^^+" in the first round and "^^^+" in the
    // second.
    for (const wxUniChar special : wxString("^+%${}[]")) {
        // After the insertion the special character stands at at + 1, so the search resumes at at
        // + 2; starting any earlier would find the same character again without end. In "a+b" the
        // "+" moves from 1 to 2, and the next search starts at 3.
        for (size_t at = text.find(special); at != wxString::npos; at = text.find(special, at + 2))
            text.insert(at, "^");
    }
    return true;
}

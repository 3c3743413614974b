/*
 * Checks the regex insertion menus and the escaping of literal text for the editor's own regex
 * syntax, in which the caret is the escape character. Tables of inputs and expected results drive
 * the loops, and most failures print the row's text or id. A menu id is looked up together with a
 * syntax, so ids are tested for their text and caret position as well as for staying in their
 * syntax's block.
 */
#include <set>

#include <gtest/gtest.h>

#include "dialogs/findfiles/RegexSyntaxMenus.h"

namespace {

TEST(EscapeEditorRegexSpecials, EscapesEachSpecialOnceAndLeavesWildcards)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Carets added by the escaping must not be escaped again: in "^+" the caret becomes "^^" and
    // the plus "^+", giving "^^^+". The wildcards * and ? pass through unchanged.
    const Case cases[] = {
        {"a^b", "a^^b"},          {"[x]", "^[x^]"},       {"50%$", "50^%^$"},
        {"a+b*", "a^+b*"},        {"{1}?", "^{1^}?"},     {"^+", "^^^+"},
        {"plain.txt", "plain.txt"},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        // The result tells whether there was text at all, not whether it changed: "plain.txt"
        // returns true unaltered, and only the empty text gives false.
        EXPECT_TRUE(EscapeEditorRegexSpecials(text)) << c.text;
        EXPECT_EQ(text, c.escaped) << c.text;
    }
    wxString empty;
    EXPECT_FALSE(EscapeEditorRegexSpecials(empty));
    EXPECT_TRUE(empty.empty());
}

TEST(RegexSyntaxMenus, InsertionsPlaceTheCaretInsideSkeletons)
{
    struct Case {
        RegexSyntaxKind syntax;
        int id;
        const char* text;
        long caret;
    };
    // The caret is an offset in characters from the start of the inserted text. In "[^]" offset 2
    // is between the caret sign and the closing bracket; for "\\x", two characters once compiled,
    // it is the end.
    const Case cases[] = {
        {RegexSyntaxKind::Perl, 11162, "[]", 1},       // [xyz]
        {RegexSyntaxKind::Perl, 11178, "{,}", 1},      // {n,m}
        {RegexSyntaxKind::Perl, 11166, "(?!)", 1},     // a(?!b)
        {RegexSyntaxKind::Perl, 11163, "[^]", 2},
        {RegexSyntaxKind::Perl, 11168, "\\x", 2},
        {RegexSyntaxKind::Perl, 11164, "\\", 1},       // listed twice, both a backslash
        {RegexSyntaxKind::Perl, 11167, "\\", 1},
        {RegexSyntaxKind::Perl, 11175, "\\d", 2},
        {RegexSyntaxKind::Unix, 11210, "\\d", 2},
        {RegexSyntaxKind::Unix, 11193, "()", 1},
        {RegexSyntaxKind::Brindle, 11234, "^", 1},     // \^ inserts only the caret
        {RegexSyntaxKind::Brindle, 11226, "^t", 2},
        {RegexSyntaxKind::Brindle, 11233, "^{^}^{^}", 2},
        {RegexSyntaxKind::Brindle, 11235, "^(^)", 2},
        {RegexSyntaxKind::Brindle, 11150, "", 0},      // another syntax's id
        {RegexSyntaxKind::Perl, 11151, "", 0},         // the unused id
    };
    for (const Case& c : cases) {
        // An id that isn't in the given syntax's menu yields an empty text and offset 0, not an
        // insertion from another menu.
        const RegexInsertion insertion = RegexInsertionFor(c.syntax, c.id);
        EXPECT_EQ(insertion.text, wxString::FromUTF8(c.text)) << c.id;
        EXPECT_EQ(insertion.caretOffset, c.caret) << c.id;
    }
}

TEST(RegexSyntaxMenus, EachMenuKeepsItsIdBlockAndLabelsSplitAtTheTab)
{
    struct Block {
        RegexSyntaxKind syntax;
        int first;
        int last;
        size_t count;
    };
    // The Perl block spans 29 ids but has 28 entries, because 11151 is unused. The other two
    // blocks are full: 11190 to 11210 is 21 ids and 11220 to 11235 is 16.
    for (const Block& block : {Block{RegexSyntaxKind::Perl, 11150, 11178, 28},
                               Block{RegexSyntaxKind::Unix, 11190, 11210, 21},
                               Block{RegexSyntaxKind::Brindle, 11220, 11235, 16}}) {
        const auto& items = RegexMenuItems(block.syntax);
        EXPECT_EQ(items.size(), block.count);
        std::set<int> ids;
        for (const RegexMenuItem& item : items) {
            EXPECT_GE(item.id, block.first);
            EXPECT_LE(item.id, block.last);
            ids.insert(item.id);
            EXPECT_EQ(RegexMenuLabel(item).BeforeFirst('\t'), wxString::FromUTF8(item.token));
        }
        // The set drops duplicates, so equal sizes mean that no id is used twice within a menu.
        EXPECT_EQ(ids.size(), items.size());
    }
}

}  // namespace

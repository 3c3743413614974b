#pragma once

// The constructs of the three regular-expression syntaxes the find-files
// panel offers in its menus, what picking one inserts into the find-what
// box, and the escaping that turns a wildcard name into an expression of the
// editor syntax.

#include <vector>

#include <wx/string.h>

enum class RegexSyntaxKind { Perl, Unix, Brindle };

struct RegexMenuItem {
    int id;
    const char* token;
    const char* description;  // untranslated
};

// The items of one syntax's menu, in menu order.
const std::vector<RegexMenuItem>& RegexMenuItems(RegexSyntaxKind syntax);
// The menu label: the token, a Tab and the translated description.
wxString RegexMenuLabel(const RegexMenuItem& item);

struct RegexInsertion {
    wxString text;
    long caretOffset = 0;  // from the insertion point
};

// What picking `id` in the menu of `syntax` inserts: a bracket pair or
// skeleton with the caret inside it, or else the item's token with the caret
// after it; nothing for an id the menu does not hold.
RegexInsertion RegexInsertionFor(RegexSyntaxKind syntax, int id);

// Puts the editor syntax's escape character "^" in front of each of
// ^ + % $ { } [ ]; wildcards keep their meaning. False for an empty text.
bool EscapeEditorRegexSpecials(wxString& text);

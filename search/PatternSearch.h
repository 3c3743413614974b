#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/PatternNode.h"

// Where a compiled pattern first matches a text.
struct PatternMatch {
    bool found = false;
    size_t start = 0;
    size_t length = 0;
};

// The longest attempt the text driver follows: a match is at most one
// character longer.
constexpr int kMaxAttemptLength = 59998;

struct TextMatch;

// Whether the end node follows `node` with nothing to take in between.
bool EndFollows(const PatternNode* table, int node);

// The literal characters with which every match of `table` begins (as
// compiled, so folded when the pattern ignores case); empty when the pattern
// begins otherwise. A literal that a zero-or-more repetition may pass over
// ends the run before it, one that a one-or-more repetition repeats ends it
// after it.
std::u16string LeadingLiterals(const PatternNode* table);

// The runs of literal characters (as compiled) that every match of `table`
// holds, each in one piece, for every way through the pattern's
// alternations (one way when it has none), when no match can run over a
// line break: no way holds a star, and no node takes a CR or LF but a line
// start that begins a way and a line end that ends it. A line that does not
// hold every run of some way holds no match. Empty when some way holds no
// run, an alternation is nested or repeated, or a match may run over a line
// break.
std::vector<std::vector<std::u16string>> RequiredLiteralAlternatives(const PatternNode* table);
// The runs of a pattern with one way through it (none otherwise), in the
// pattern's order, and the longest of them.
std::vector<std::u16string> RequiredLiteralRuns(const PatternNode* table);
std::u16string RequiredLiterals(const PatternNode* table);

// After a rejection: when the attempt's last repetition still holds a
// character, gives that character back. `length` becomes the attempt's
// length without it (and without what later nodes took), `node` the node
// after the repetition sign, from where the character at that length is
// offered again. False when there is nothing to give back.
bool GiveBackAtRepetition(TextMatch& state, int& node, int& length);

// Runs the compiled `table` over `text` from its start, one MatchStep per
// character, giving characters back at repetitions and applying the
// whole-word rules, and returns the first complete match. The text is folded
// here when `matchCase` is false. The table's per-node counters are used.
PatternMatch FindPatternMatch(PatternNode* table, int tableSize, std::u16string_view text, bool matchCase,
                              bool wholeWord);

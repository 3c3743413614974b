#pragma once

#include <cstddef>
#include <string_view>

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

// Runs the compiled `table` over `text` from its start, one MatchStep per
// character, giving characters back at repetitions and applying the
// whole-word rules, and returns the first complete match. The text is folded
// here when `matchCase` is false. The table's per-node counters are used.
PatternMatch FindPatternMatch(PatternNode* table, int tableSize, std::u16string_view text, bool matchCase,
                              bool wholeWord);

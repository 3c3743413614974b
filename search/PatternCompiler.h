#pragma once

#include <string>

#include "search/PatternNode.h"

// Compiles a zero-terminated pattern (8-bit characters when `wideText` is
// false, 16-bit units otherwise) into `table`, which holds `tableSize`
// nodes. `unixSyntax` selects the Unix syntax, else the editor syntax with
// `escapeChar` as its escape character. Every pattern compiles to something:
// unbalanced constructs and meaningless escapes become literals or are
// ignored, and compilation stops when all but one node are in use, so that
// the end node always fits. Only when memory for a set runs out is the table
// emptied (its first node is the end node, which never matches); the reason
// then goes to `failure` when given. Returns `table`.
PatternNode* CompilePattern(const void* pattern, bool matchCase, bool wideText, PatternNode* table, int tableSize,
                            bool unixSyntax, char escapeChar, std::string* failure = nullptr);

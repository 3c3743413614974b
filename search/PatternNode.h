#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The compiled form of an editor- or Unix-syntax pattern: a table of nodes
// that the stepper (TextMatch.h) walks one character at a time.

enum PatternNodeKind : uint32_t {
    PN_END = 0,               // reaching it completes the match
    PN_GROUP_START = 1,       // skipped
    PN_LITERAL = 2,           // the character `ch`
    PN_ANY = 3,               // any character but CR and LF
    PN_STAR = 4,              // a run ended by `ch` (or, open, by the node after it)
    PN_SET = 5,               // one character by the set's lists and classes
    PN_ONE_OR_MORE = 6,       // repeats the node before it, at least once
    PN_LINE_START = 7,        // the LF in front of a line
    PN_LINE_END = 8,          // CR or LF
    PN_ALT_START = 9,         // `ch`: the start node of the second alternative
    PN_ALT_FIRST_END = 10,    // `ch`: the node after the alternation
    PN_ALT_SECOND_START = 11, // skipped
    PN_ALT_END = 12,          // `ch`: the next node
    PN_ZERO_OR_MORE = 13,     // repeats the node before it, possibly not at all
    PN_DIGIT = 17,
    PN_NON_DIGIT = 18,
    PN_SPACE = 22,
    PN_NON_SPACE = 23,
    PN_WORD = 26,
    PN_NON_WORD = 27,
};

// `flags` bit of a star that has no stop character.
constexpr uint16_t kOpenStar = 2;

// Class bits of a set.
enum PatternSetClass : uint32_t {
    PSC_DIGIT = 1,
    PSC_NON_DIGIT = 2,
    PSC_NON_SPACE = 4,
    PSC_SPACE = 8,
    PSC_WORD = 16,
    PSC_NON_WORD = 32,
};

constexpr int kPatternTableSize = 2000;
// Room reserved for each list of a set; one place stays free, as the lists
// were once zero-terminated.
constexpr size_t kSetListRoom = 512;
constexpr size_t kSetListMax = kSetListRoom - 1;

struct PatternNode {
    uint32_t kind = PN_END;
    // Stepper bookkeeping of a repetition sign in the current attempt: the
    // characters its repeated node took, and the attempt length before the
    // first of them (-1 when unset). A give-back reads and lowers them.
    uint32_t progress = 0;
    int32_t savedProgress = -1;
    char16_t ch = 0;
    uint16_t flags = 0;
    std::vector<char16_t> setChars;
    std::vector<char16_t> notChars;
    uint32_t classBits = 0;
};

using PatternTable = std::unique_ptr<PatternNode[]>;

// A table of `size` empty nodes, owned by the caller.
inline PatternTable MakePatternTable(int size = kPatternTableSize)
{
    return std::make_unique<PatternNode[]>(static_cast<size_t>(size > 0 ? size : 0));
}

inline bool IsRepetitionSign(uint32_t kind)
{
    return kind == PN_ONE_OR_MORE || kind == PN_ZERO_OR_MORE;
}

// Nodes that accept (take) one character of the text.
inline bool IsConsumingNode(uint32_t kind)
{
    switch (kind) {
    case PN_LITERAL:
    case PN_ANY:
    case PN_SET:
    case PN_LINE_START:
    case PN_LINE_END:
    case PN_DIGIT:
    case PN_NON_DIGIT:
    case PN_SPACE:
    case PN_NON_SPACE:
    case PN_WORD:
    case PN_NON_WORD:
        return true;
    default:
        return false;
    }
}

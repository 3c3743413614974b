#pragma once

#include <cstdint>

#include "search/PatternNode.h"

// The stepper's state between two characters of a text: the caller keeps one
// per scan, points it at a compiled table and feeds characters to MatchStep.
struct TextMatch {
    // Positions of the current attempt: a caller sets both to the same
    // position when it begins an attempt; the stepper keeps matchEnd at
    // matchStart plus the attempt's length.
    int matchStart = 0;
    int matchEnd = 0;
    // Characters taken by the current attempt.
    int attemptLength = 0;

    // An open alternation whose two alternatives are followed side by side:
    // the second alternative's node and last star, the alternation start and
    // the nodes that end each alternative, and the last star before it.
    uint8_t alternationOpen = 0;
    int secondNode = 0;
    int secondLastStar = -1;
    int alternationNode = -1;
    int firstExit = -1;
    int secondExit = -1;
    int outerLastStar = -1;

    // The last star or repetition sign the attempt reached; -1 when none.
    // After a rejection a text driver gives back characters at a repetition
    // sign found here.
    int lastStar = -1;

    // Set by a driver that has moved `node` and `length` back (a give-back):
    // the stepper then forgets the open alternation. Cleared by the stepper.
    uint8_t giveBack = 0;

    PatternNode* nodes = nullptr;
    int nodeCount = 0;

    // The per-node counters of the table hold state.
    uint8_t countersInUse = 0;

    // What the last step returned, to notice a caller that moved on its own.
    int lastNode = 0;
    int lastLength = 0;
};

// Clears `state` for a new search over `table`; with `full` also the
// per-node counters (progress 0, savedProgress -1) of `nodeCount` nodes.
void ResetMatchState(TextMatch& state, PatternNode* table, int nodeCount, bool full);

// Whether the consuming node `node` takes the character `c` by itself (a
// star's run and the repetition signs aside).
bool NodeTakes(const PatternNode& node, char16_t c);

// Offers one character, already case-folded by the caller when matching
// ignores case, to the node `node` (0 starts a new attempt). Returns whether
// the character was accepted: then `node` is the next node to try (the end
// node, kind 0, when the attempt is complete) and `length` the length of the
// attempt so far, this character included; on rejection `node` is 0.
// `completedBefore` is set when the attempt completed without this character:
// it is counted in `length` but is not part of the match.
bool MatchStep(char16_t ch, int& node, int& length, bool& completedBefore, TextMatch& state);

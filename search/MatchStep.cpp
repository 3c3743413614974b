#include <algorithm>

#include "search/PatternChars.h"
#include "search/TextMatch.h"

namespace {

bool Listed(const std::vector<char16_t>& list, char16_t c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

bool InClasses(uint32_t bits, char16_t c)
{
    if (bits == 0)
        return false;
    const bool digit = IsPatternDigit(c);
    const bool space = IsPatternSpace(c);
    const bool word = IsPatternWordChar(c);
    return ((bits & PSC_DIGIT) && digit) || ((bits & PSC_NON_DIGIT) && !digit) || ((bits & PSC_SPACE) && space) ||
           ((bits & PSC_NON_SPACE) && !space && !IsLineBreak(c)) || ((bits & PSC_WORD) && word) ||
           ((bits & PSC_NON_WORD) && !word);
}

// A set with neither listed characters nor classes accepts anything that it
// does not exclude.
bool SetAccepts(const PatternNode& node, char16_t c)
{
    const bool open = node.setChars.empty() && node.classBits == 0;
    if (!open && !Listed(node.setChars, c) && !InClasses(node.classBits, c))
        return false;
    return node.notChars.empty() || !Listed(node.notChars, c);
}

inline bool Accepts(const PatternNode& node, char16_t c)
{
    switch (node.kind) {
    case PN_LITERAL: return c == node.ch;
    case PN_ANY: return !IsLineBreak(c);
    case PN_SET: return SetAccepts(node, c);
    case PN_LINE_START: return c == u'\n';
    case PN_LINE_END: return IsLineBreak(c);
    case PN_DIGIT: return IsPatternDigit(c);
    case PN_NON_DIGIT: return !IsPatternDigit(c);
    case PN_SPACE: return IsPatternSpace(c);
    case PN_NON_SPACE: return !IsPatternSpace(c) && !IsLineBreak(c);
    case PN_WORD: return IsPatternWordChar(c);
    case PN_NON_WORD: return !IsPatternWordChar(c);
    default: return false;
    }
}

// One path through the table: the main path, or one alternative of an open
// alternation.
struct Thread {
    int node;
    int lastStar;
};

enum class Step {
    Rejected,
    Took,               // the thread goes on at its node
    Ended,              // the end node is reached
    Left,               // the thread reached the end of its alternative
    OpensAlternation,   // the thread stands at an alternation start
};

struct StepResult {
    Step step;
    bool consumed;  // the character is part of the attempt
};

enum class Place { Node, End, Exit };

class Stepper {
public:
    Stepper(TextMatch& state, int length) : m_nodes(state.nodes), m_state(state), m_length(length) {}

    StepResult Main(Thread& t, char16_t c)
    {
        const StepResult r = OfferRecovering(t, c, false);
        return r.step == Step::OpensAlternation ? OpenAlternation(t, c) : r;
    }

    // Both alternatives take the character; the first to reach its end goes
    // on after the alternation and the other is dropped. When one fails the
    // other goes on alone as the main path.
    StepResult Alternation(Thread& first, char16_t c)
    {
        Thread second{m_state.secondNode, m_state.secondLastStar};
        const StepResult a = OfferRecovering(first, c, true);
        if (a.step == Step::Left || a.step == Step::Ended)
            return Leave(first, a, c);
        const StepResult b = OfferRecovering(second, c, true);
        if (b.step == Step::Left || b.step == Step::Ended) {
            first = second;
            return Leave(first, b, c);
        }
        const bool firstAlive = a.step == Step::Took;
        const bool secondAlive = b.step == Step::Took;
        if (firstAlive && secondAlive) {
            m_state.secondNode = second.node;
            m_state.secondLastStar = second.lastStar;
            return a;
        }
        CloseAlternation(first);
        if (firstAlive)
            return a;
        if (secondAlive) {
            first.node = second.node;
            first.lastStar = second.lastStar >= 0 ? second.lastStar : m_state.outerLastStar;
            return b;
        }
        // Neither alternative takes it: a star before the alternation may.
        first.node = m_state.alternationNode;
        first.lastStar = m_state.outerLastStar;
        if (first.lastStar >= 0 && m_nodes[first.lastStar].kind == PN_STAR)
            return OfferStar(first, first.lastStar, c, false);
        return {Step::Rejected, false};
    }

private:
    int Jump(int from) const
    {
        const int target = m_nodes[from].ch;
        return target > from ? target : from + 1;
    }

    // Moves over the nodes that take nothing (group starts, the ends and
    // second starts of alternations); stops at the end node, at the exit of
    // the open alternation's alternative, or at any other node.
    Place Skip(int& n, bool inAlternation) const
    {
        for (;;) {
            switch (m_nodes[n].kind) {
            case PN_END: return Place::End;
            case PN_GROUP_START:
            case PN_ALT_SECOND_START: ++n; break;
            case PN_ALT_FIRST_END:
                if (inAlternation && n == m_state.firstExit)
                    return Place::Exit;
                n = Jump(n);
                break;
            case PN_ALT_END:
                if (inAlternation && n == m_state.secondExit)
                    return Place::Exit;
                ++n;
                break;
            default: return Place::Node;
            }
        }
    }

    // Where a thread stands after taking a character.
    StepResult Settle(Thread& t, int n, bool inAlternation) const
    {
        const Place place = Skip(n, inAlternation);
        t.node = n;
        if (place == Place::End)
            return {Step::Ended, true};
        return {place == Place::Exit ? Step::Left : Step::Took, true};
    }

    StepResult Offer(Thread& t, char16_t c, bool inAlternation)
    {
        int n = t.node;
        for (;;) {
            const Place place = Skip(n, inAlternation);
            t.node = n;
            if (place == Place::End)
                return {Step::Ended, false};
            if (place == Place::Exit)
                return {Step::Left, false};
            PatternNode& node = m_nodes[n];
            switch (node.kind) {
            case PN_ALT_START:
                if (!inAlternation)
                    return {Step::OpensAlternation, false};
                ++n;  // nested while two alternatives run: its first alternative only
                break;
            case PN_ONE_OR_MORE:
            case PN_ZERO_OR_MORE:
                if (Accepts(m_nodes[n - 1], c)) {
                    ++node.progress;
                    return {Step::Took, true};
                }
                ++n;  // the repetition ends; the node after the sign gets the character
                break;
            case PN_STAR: return OfferStar(t, n, c, inAlternation);
            default:
                if (Accepts(node, c))
                    return TakeAt(t, n, c, inAlternation);
                if (m_nodes[n + 1].kind != PN_ZERO_OR_MORE)
                    return {Step::Rejected, false};
                n += 2;  // a zero-or-more repetition is passed over
                break;
            }
        }
    }

    // After a later node rejected a character, the last star extends its run
    // over everything since its stop character and looks on from there.
    StepResult OfferRecovering(Thread& t, char16_t c, bool inAlternation)
    {
        const StepResult r = Offer(t, c, inAlternation);
        if (r.step != Step::Rejected || t.lastStar < 0 || m_nodes[t.lastStar].kind != PN_STAR)
            return r;
        return OfferStar(t, t.lastStar, c, inAlternation);
    }

    // Node `n` accepted the character.
    StepResult TakeAt(Thread& t, int n, char16_t c, bool inAlternation)
    {
        if (m_nodes[n].kind == PN_SET && c == u'\r') {
            t.node = n;  // the set still waits for its character
            return {Step::Took, true};
        }
        PatternNode& after = m_nodes[n + 1];
        if (IsRepetitionSign(after.kind)) {
            after.progress = 1;
            after.savedProgress = m_length;
            m_state.countersInUse = 1;
            t.lastStar = t.node = n + 1;
            return {Step::Took, true};
        }
        return Settle(t, n + 1, inAlternation);
    }

    StepResult OfferStar(Thread& t, int n, char16_t c, bool inAlternation)
    {
        const PatternNode& star = m_nodes[n];
        t.lastStar = t.node = n;
        if (star.flags & kOpenStar) {
            int target = n + 1;
            while (m_nodes[target].kind == PN_GROUP_START)
                ++target;
            if (IsConsumingNode(m_nodes[target].kind) && Accepts(m_nodes[target], c))
                return TakeAt(t, target, c, inAlternation);
        } else if (c == star.ch) {
            return Settle(t, n + 1, inAlternation);
        } else if (c == u'\n' && star.ch == u'\r' && m_nodes[n + 1].kind == PN_LINE_END) {
            return Settle(t, n + 2, inAlternation);  // the line end counts as done
        }
        if (IsLineBreak(c))
            return {Step::Rejected, false};
        return {Step::Took, true};
    }

    StepResult OpenAlternation(Thread& t, char16_t c)
    {
        const int start = t.node;
        m_state.alternationOpen = 1;
        m_state.alternationNode = start;
        m_state.firstExit = m_nodes[start].ch - 1;
        m_state.secondExit = m_nodes[m_state.firstExit].ch - 1;
        m_state.outerLastStar = t.lastStar;
        m_state.secondNode = m_nodes[start].ch;
        m_state.secondLastStar = -1;
        t = {start + 1, -1};
        return Alternation(t, c);
    }

    void CloseAlternation(Thread& t)
    {
        m_state.alternationOpen = 0;
        if (t.lastStar < 0)
            t.lastStar = m_state.outerLastStar;
    }

    // The winning alternative goes on after the alternation; a character it
    // did not take is offered there.
    StepResult Leave(Thread& t, StepResult r, char16_t c)
    {
        CloseAlternation(t);
        if (r.step == Step::Ended)
            return r;
        const int after = Jump(t.node);
        if (r.consumed)
            return Settle(t, after, false);
        t.node = after;
        return Main(t, c);
    }

    PatternNode* m_nodes;
    TextMatch& m_state;
    int m_length;
};

}  // namespace

bool NodeTakes(const PatternNode& node, char16_t c)
{
    return Accepts(node, c);
}

void ResetMatchState(TextMatch& state, PatternNode* table, int nodeCount, bool full)
{
    const uint8_t countersInUse = state.countersInUse;
    state = TextMatch{};
    state.nodes = table;
    state.nodeCount = nodeCount;
    if (!full || !table) {
        state.countersInUse = countersInUse;
        return;
    }
    for (int i = 0; i < nodeCount; ++i) {
        table[i].progress = 0;
        table[i].savedProgress = -1;
    }
}

bool MatchStep(char16_t ch, int& node, int& length, bool& completedBefore, TextMatch& state)
{
    completedBefore = false;
    if (!state.nodes || node < 0 || node >= state.nodeCount || state.nodes[0].kind == PN_END) {
        node = 0;
        return false;
    }
    if (node == 0) {
        length = 0;
        state.lastStar = -1;
        state.alternationOpen = 0;
        state.giveBack = 0;
        // Most attempts end at their first character: reject those at once.
        int first = 0;
        while (state.nodes[first].kind == PN_GROUP_START)
            ++first;
        const PatternNode& firstNode = state.nodes[first];
        if (IsConsumingNode(firstNode.kind) && !Accepts(firstNode, ch) &&
            state.nodes[first + 1].kind != PN_ZERO_OR_MORE) {
            state.attemptLength = 0;
            state.matchEnd = state.matchStart;
            state.lastNode = state.lastLength = 0;
            return false;
        }
    } else if (state.giveBack || node != state.lastNode || length != state.lastLength) {
        // The caller moved the attempt: only what lies before `node` holds.
        state.alternationOpen = 0;
        if (state.lastStar >= node)
            state.lastStar = -1;
    }
    state.giveBack = 0;

    Stepper stepper(state, length);
    Thread t{node, state.lastStar};
    const StepResult r = state.alternationOpen ? stepper.Alternation(t, ch) : stepper.Main(t, ch);
    state.lastStar = t.lastStar;
    const bool accepted = r.step != Step::Rejected;
    if (accepted) {
        ++length;
        node = t.node;
        completedBefore = !r.consumed;
    } else {
        node = 0;
    }
    state.attemptLength = length;
    state.matchEnd = state.matchStart + length;
    state.lastNode = node;
    state.lastLength = length;
    return accepted;
}

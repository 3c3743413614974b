#include "search/PatternSearch.h"

#include <algorithm>
#include <utility>

#include "search/PatternChars.h"
#include "search/TextMatch.h"

namespace {

// A character that may not stand right before a whole-word match.
bool IsWordBefore(char16_t c)
{
    return IsPatternWordChar(c) || IsAnsiHighChar(c);
}

// When every attempt must begin with one known character (a literal, or the
// LF of a line start, that cannot be passed over), attempts at other places
// are rejected at their first character: the driver skips straight to the
// next candidate instead.
class Prefilter {
public:
    Prefilter(const PatternNode* table, bool matchCase) : m_matchCase(matchCase)
    {
        int first = 0;
        while (table[first].kind == PN_GROUP_START)
            ++first;
        const std::u16string literals = LeadingLiterals(table);
        if (!literals.empty()) {
            m_on = true;
            m_ch = literals[0];
        } else if (table[first].kind == PN_LINE_START && table[first + 1].kind != PN_ZERO_OR_MORE) {
            m_on = true;
            m_ch = u'\n';
        }
    }

    size_t Next(std::u16string_view text, size_t from) const
    {
        if (!m_on)
            return from;
        if (m_matchCase) {
            const size_t at = text.find(m_ch, from);
            return at == std::u16string_view::npos ? text.size() : at;
        }
        while (from < text.size() && FoldCase(text[from]) != m_ch)
            ++from;
        return from;
    }

private:
    bool m_matchCase;
    bool m_on = false;
    char16_t m_ch = 0;
};

}  // namespace

bool EndFollows(const PatternNode* table, int node)
{
    int n = node + 1;
    for (;;) {
        switch (table[n].kind) {
        case PN_END: return true;
        case PN_GROUP_START:
        case PN_ALT_END: ++n; break;
        case PN_ALT_FIRST_END: n = table[n].ch > n ? table[n].ch : n + 1; break;
        default: return false;
        }
    }
}

std::u16string LeadingLiterals(const PatternNode* table)
{
    std::u16string literals;
    for (int n = 0;; ++n) {
        if (table[n].kind == PN_GROUP_START)
            continue;
        if (table[n].kind != PN_LITERAL || table[n + 1].kind == PN_ZERO_OR_MORE)
            return literals;
        literals += table[n].ch;
        if (table[n + 1].kind == PN_ONE_OR_MORE)
            return literals;
    }
}

namespace {

// A way through a pattern: the nodes a match takes, in order, with one
// alternative of each alternation.
using NodePath = std::vector<int>;

// More ways than this are not worth a filter of their own.
constexpr size_t kMostPaths = 16;

// Whether the nodes from `from` up to `to` (not included) are all inside the
// pattern and hold no part of an alternation.
bool PlainNodes(const PatternNode* table, int from, int to)
{
    for (int n = from; n < to; ++n) {
        switch (table[n].kind) {
        case PN_END:
        case PN_ALT_START:
        case PN_ALT_FIRST_END:
        case PN_ALT_SECOND_START:
        case PN_ALT_END: return false;
        default: break;
        }
    }
    return true;
}

// Every way through the pattern's alternations; none when an alternation is
// nested in another, repeated as a whole, or the ways are too many.
std::vector<NodePath> PathsThrough(const PatternNode* table)
{
    std::vector<NodePath> paths(1);
    for (int n = 0; table[n].kind != PN_END;) {
        if (table[n].kind != PN_ALT_START) {
            if (!PlainNodes(table, n, n + 1))
                return {};
            for (NodePath& path : paths)
                path.push_back(n);
            ++n;
            continue;
        }
        // start, first alternative, first end, second start, second
        // alternative, end; `after` follows the end.
        const int second = table[n].ch;
        const int firstEnd = second - 1;
        if (firstEnd <= n || !PlainNodes(table, n + 1, firstEnd) || table[firstEnd].kind != PN_ALT_FIRST_END ||
            table[second].kind != PN_ALT_SECOND_START)
            return {};
        const int after = table[firstEnd].ch;
        const int end = after - 1;
        if (end <= second || !PlainNodes(table, second + 1, end) || table[end].kind != PN_ALT_END ||
            IsRepetitionSign(table[after].kind) || paths.size() * 2 > kMostPaths)
            return {};
        std::vector<NodePath> ways;
        for (const NodePath& path : paths) {
            for (const auto& [from, to] : {std::pair{n + 1, firstEnd}, std::pair{second + 1, end}}) {
                NodePath way = path;
                for (int k = from; k < to; ++k)
                    way.push_back(k);
                ways.push_back(std::move(way));
            }
        }
        paths = std::move(ways);
        n = after;
    }
    return paths;
}

// The runs of literal characters that every match along `path` holds; empty
// when such a match may run over a line break or the path holds a star.
std::vector<std::u16string> RunsAlong(const PatternNode* table, const NodePath& path)
{
    std::vector<std::u16string> runs;
    std::u16string run;
    const auto endRun = [&] {
        if (!run.empty())
            runs.push_back(run);
        run.clear();
    };
    bool first = true;
    for (size_t at = 0; at < path.size(); ++at) {
        const PatternNode& node = table[path[at]];
        if (node.kind == PN_GROUP_START || IsRepetitionSign(node.kind))
            continue;
        if (!IsConsumingNode(node.kind))
            return {};
        const uint32_t next = at + 1 < path.size() ? table[path[at + 1]].kind : PN_END;
        if (NodeTakes(node, u'\n') || NodeTakes(node, u'\r')) {
            const bool leadingLineStart = first && node.kind == PN_LINE_START && !IsRepetitionSign(next);
            const bool endingLineEnd = node.kind == PN_LINE_END && next == PN_END;
            if (!leadingLineStart && !endingLineEnd)
                return {};
        }
        first = false;
        if (node.kind != PN_LITERAL || next == PN_ZERO_OR_MORE) {
            endRun();
            continue;
        }
        run += node.ch;
        if (next == PN_ONE_OR_MORE)
            endRun();
    }
    endRun();
    return runs;
}

}  // namespace

std::vector<std::vector<std::u16string>> RequiredLiteralAlternatives(const PatternNode* table)
{
    std::vector<std::vector<std::u16string>> alternatives;
    for (const NodePath& path : PathsThrough(table)) {
        std::vector<std::u16string> runs = RunsAlong(table, path);
        if (runs.empty())
            return {};
        if (std::find(alternatives.begin(), alternatives.end(), runs) == alternatives.end())
            alternatives.push_back(std::move(runs));
    }
    return alternatives;
}

std::vector<std::u16string> RequiredLiteralRuns(const PatternNode* table)
{
    std::vector<std::vector<std::u16string>> alternatives = RequiredLiteralAlternatives(table);
    return alternatives.size() == 1 ? std::move(alternatives.front()) : std::vector<std::u16string>();
}

std::u16string RequiredLiterals(const PatternNode* table)
{
    std::u16string longest;
    for (std::u16string& run : RequiredLiteralRuns(table))
        if (run.size() > longest.size())
            longest = std::move(run);
    return longest;
}

bool GiveBackAtRepetition(TextMatch& state, int& node, int& length)
{
    const int sign = state.lastStar;
    if (sign < 0 || !IsRepetitionSign(state.nodes[sign].kind))
        return false;
    PatternNode& repetition = state.nodes[sign];
    if (repetition.progress == 0 || repetition.savedProgress < 0)
        return false;
    --repetition.progress;
    length = repetition.savedProgress + static_cast<int>(repetition.progress);
    node = sign + 1;
    state.giveBack = 1;
    return true;
}

PatternMatch FindPatternMatch(PatternNode* table, int tableSize, std::u16string_view text, bool matchCase,
                              bool wholeWord)
{
    PatternMatch result;
    if (!table || tableSize <= 0 || table[0].kind == PN_END)
        return result;
    TextMatch state;
    ResetMatchState(state, table, tableSize, true);
    // The first attempt of a pattern that begins at a line start stands at
    // the text's start, where the line start counts as met; later attempts
    // need the LF in the text. A match then begins at the text start or
    // right after an LF, never inside a word, so the whole-word test before
    // it is not needed.
    const bool lineStart = table[0].kind == PN_LINE_START;
    const Prefilter prefilter(table, matchCase);
    const size_t n = text.size();
    bool firstAttempt = true;
    for (size_t start = 0; start < n; ++start) {
        int node = 0;
        if (firstAttempt && lineStart) {
            node = 1;
        } else {
            start = prefilter.Next(text, start);
            if (start >= n)
                break;
            if (wholeWord && !lineStart && start > 0 && IsWordBefore(text[start - 1]))
                continue;
        }
        firstAttempt = false;
        const bool tookLineBreak = lineStart && node == 0;
        int length = 0;
        size_t pos = start;
        for (;;) {
            bool completedBefore = false;
            if (pos >= n) {
                // No give-back at the end of the text: only a one-or-more
                // repetition that ends the pattern completes here.
                if (node <= 0 || table[node].kind != PN_ONE_OR_MORE || !EndFollows(table, node))
                    return result;
            } else {
                const char16_t c = matchCase ? text[pos] : FoldCase(text[pos]);
                if (!MatchStep(c, node, length, completedBefore, state)) {
                    if (!GiveBackAtRepetition(state, node, length))
                        break;
                    pos = start + static_cast<size_t>(length);
                    continue;
                }
                if (table[node].kind != PN_END) {
                    if (length > kMaxAttemptLength)
                        break;
                    ++pos;
                    continue;
                }
            }
            size_t matchStart = start;
            size_t matchLength = static_cast<size_t>(length) - (completedBefore ? 1 : 0);
            if (tookLineBreak && matchLength > 0) {
                ++matchStart;
                --matchLength;
            }
            const size_t after = matchStart + matchLength;
            if (wholeWord && after < n && IsPatternWordChar(text[after]))
                break;
            result = {true, matchStart, matchLength};
            return result;
        }
    }
    return result;
}

#include "search/PatternCompiler.h"

#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "search/PatternChars.h"

namespace {

void ClearTable(PatternNode* table, int tableSize)
{
    for (int i = 0; i < tableSize; ++i)
        table[i] = PatternNode{};
}

uint32_t OppositeClass(uint32_t bit)
{
    switch (bit) {
    case PSC_DIGIT: return PSC_NON_DIGIT;
    case PSC_NON_DIGIT: return PSC_DIGIT;
    case PSC_SPACE: return PSC_NON_SPACE;
    case PSC_NON_SPACE: return PSC_SPACE;
    case PSC_WORD: return PSC_NON_WORD;
    default: return PSC_WORD;
    }
}

// The set class and the node kind of the Unix class escapes \d \D \s \S \w \W.
bool UnixClassEscape(char16_t e, uint32_t& classBit, uint32_t& nodeKind)
{
    switch (e) {
    case u'd': classBit = PSC_DIGIT; nodeKind = PN_DIGIT; return true;
    case u'D': classBit = PSC_NON_DIGIT; nodeKind = PN_NON_DIGIT; return true;
    case u's': classBit = PSC_SPACE; nodeKind = PN_SPACE; return true;
    case u'S': classBit = PSC_NON_SPACE; nodeKind = PN_NON_SPACE; return true;
    case u'w': classBit = PSC_WORD; nodeKind = PN_WORD; return true;
    case u'W': classBit = PSC_NON_WORD; nodeKind = PN_NON_WORD; return true;
    default: return false;
    }
}

// The control character of the Unix escapes \t \n \r \f \v; 0 for others.
char16_t UnixControlEscape(char16_t e)
{
    switch (e) {
    case u't': return u'\t';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u'f': return u'\f';
    case u'v': return u'\v';
    default: return 0;
    }
}

class PatternCompiler {
public:
    PatternCompiler(std::u16string_view pattern, bool matchCase, PatternNode* table, int tableSize, bool unixSyntax,
                    char16_t escape)
        : m_p(pattern), m_matchCase(matchCase), m_unix(unixSyntax), m_escape(unixSyntax ? u'\\' : escape),
          m_t(table), m_limit(tableSize - 1)
    {
    }

    void Run()
    {
        while (!m_full && m_i < m_p.size()) {
            if (m_unix)
                UnixElement();
            else
                EditorElement();
        }
        Finish();
    }

private:
    bool AtEnd() const { return m_i >= m_p.size(); }
    char16_t Fold(char16_t c) const { return m_matchCase ? c : FoldCase(c); }
    bool HasRoom(int nodes) const { return m_count + nodes + m_reserved <= m_limit; }

    // Writes a node; -1 (and compilation stops) when the table is full.
    int Emit(uint32_t kind, char16_t ch = 0)
    {
        if (!HasRoom(1)) {
            m_full = true;
            return -1;
        }
        PatternNode& node = m_t[m_count];
        node.kind = kind;
        node.ch = ch;
        if (m_bare == Bare::AwaitNode && (IsConsumingNode(kind) || kind == PN_STAR))
            m_bare = Bare::AwaitClose;
        return m_count++;
    }

    // Every element but a repetition sign first closes an alternation without
    // parentheses whose second node has been written.
    void BeginElement()
    {
        if (m_bare == Bare::AwaitClose) {
            WriteAlternationEnd(m_bareFirstEnd);
            m_bare = Bare::None;
        }
    }

    // Uses the node kept free for it while the alternation was open.
    void WriteAlternationEnd(int firstEnd)
    {
        --m_reserved;
        const int end = m_count++;
        m_t[end].kind = PN_ALT_END;
        m_t[end].ch = static_cast<char16_t>(end + 1);
        m_t[firstEnd].ch = static_cast<char16_t>(end + 1);
    }

    // A literal right after a star becomes the star's stop character.
    void Literal(char16_t c)
    {
        if (m_pendingStar >= 0) {
            PatternNode& star = m_t[m_pendingStar];
            star.ch = c;
            star.flags &= static_cast<uint16_t>(~kOpenStar);
            m_pendingStar = -1;
            return;
        }
        Emit(PN_LITERAL, c);
    }

    // Line start and line end stop a pending star at CR.
    void LineNode(uint32_t kind)
    {
        if (!HasRoom(1)) {
            m_full = true;
            return;
        }
        if (m_pendingStar >= 0) {
            m_t[m_pendingStar].ch = u'\r';
            m_pendingStar = -1;
        }
        Emit(kind);
    }

    // Sets, any and class nodes leave a pending star open: the star runs
    // until the node after it accepts.
    int OpenNode(uint32_t kind)
    {
        if (!HasRoom(1)) {
            m_full = true;
            return -1;
        }
        if (m_pendingStar >= 0) {
            m_t[m_pendingStar].flags |= kOpenStar;
            m_pendingStar = -1;
        }
        return Emit(kind);
    }

    void Star(bool leading)
    {
        if (m_pendingStar >= 0)
            return;
        if (leading && Emit(PN_LINE_START) < 0)
            return;
        const int star = Emit(PN_STAR);
        if (star >= 0)
            m_pendingStar = star;
    }

    // A star that nothing stops adds nothing to a match.
    void DropPendingStar()
    {
        if (m_pendingStar >= 0) {
            m_t[m_pendingStar] = PatternNode{};
            m_t[m_pendingStar].kind = PN_GROUP_START;
            m_pendingStar = -1;
        }
    }

    // `widens`: the sign turns a one-or-more node before it into zero-or-more.
    void Sign(uint32_t kind, bool widens, char16_t written)
    {
        if (m_count == 0) {
            Literal(written);
            return;
        }
        if (m_pendingStar >= 0)
            return;
        PatternNode& last = m_t[m_count - 1];
        if (IsRepetitionSign(last.kind)) {
            if (widens)
                last.kind = PN_ZERO_OR_MORE;
            return;
        }
        if (IsConsumingNode(last.kind))
            Emit(kind);
    }

    void Set(char16_t exclude)
    {
        // A set that took a CR stays on its node, and node 0 would read as
        // a new attempt: a set never stands first.
        if (m_count == 0 && Emit(PN_GROUP_START) < 0)
            return;
        const int index = OpenNode(PN_SET);
        if (index < 0)
            return;
        PatternNode& node = m_t[index];
        node.setChars.reserve(kSetListRoom);
        node.notChars.reserve(kSetListRoom);
        bool excluded = false;
        const auto add = [&](char16_t c) {
            std::vector<char16_t>& list = excluded ? node.notChars : node.setChars;
            if (list.size() < kSetListMax)
                list.push_back(c);
        };
        while (!AtEnd() && m_p[m_i] != u']') {
            if (node.setChars.size() >= kSetListMax || node.notChars.size() >= kSetListMax)
                return;  // the set ends here; the rest is read as pattern
            const char16_t c = m_p[m_i++];
            char16_t item;
            if (c == m_escape && !AtEnd()) {
                const char16_t e = m_p[m_i++];
                uint32_t classBit = 0;
                uint32_t nodeKind = 0;
                if (e == u'p') {
                    add(u'\r');
                    add(u'\n');
                    continue;
                }
                if (m_unix && UnixClassEscape(e, classBit, nodeKind)) {
                    node.classBits |= excluded ? OppositeClass(classBit) : classBit;
                    continue;
                }
                if (m_unix)
                    item = UnixControlEscape(e) ? UnixControlEscape(e) : e;
                else
                    item = e == u't' ? u'\t' : Fold(e);
            } else if (c == exclude) {
                excluded = true;
                continue;
            } else {
                item = Fold(c);
            }
            add(item);
            if (m_i + 1 < m_p.size() && m_p[m_i] == u'-') {
                // Ranges run over the low eight bits of both ends.
                const char16_t last = Fold(m_p[m_i + 1]);
                m_i += 2;
                for (unsigned code = (item & 0xFFu) + 1; code <= (last & 0xFFu); ++code)
                    add(static_cast<char16_t>(code));
            }
        }
        if (!AtEnd())
            ++m_i;  // the closing bracket
    }

    void EditorElement()
    {
        const char16_t c = m_p[m_i++];
        if (c == m_escape && !AtEnd()) {
            const char16_t e = m_p[m_i++];
            switch (e) {
            case u'{': EditorAlternationOpen(); return;
            case u'}': EditorAlternationClose(); return;
            case u'(':
            case u')': return;
            case u't': Literal(u'\t'); return;
            case u'p': CarriageReturnLineFeed(); return;
            default: Literal(Fold(e)); return;
            }
        }
        switch (c) {
        case u'?': OpenNode(PN_ANY); return;
        case u'*': Star(m_i == 1); return;
        case u'+': Sign(PN_ONE_OR_MORE, true, c); return;
        case u'%': LineNode(PN_LINE_START); return;
        case u'$': LineNode(PN_LINE_END); return;
        case u'[': Set(u'~'); return;
        default: Literal(Fold(c)); return;
        }
    }

    void UnixElement()
    {
        const char16_t c = m_p[m_i++];
        if (c != u'*' && c != u'+')
            BeginElement();
        switch (c) {
        case u'\\': UnixEscape(); return;
        case u'.':
            if (!AtEnd() && m_p[m_i] == u'*') {
                ++m_i;
                Star(m_i == 2);
            } else {
                OpenNode(PN_ANY);
            }
            return;
        case u'*': Sign(PN_ZERO_OR_MORE, true, c); return;
        case u'+': Sign(PN_ONE_OR_MORE, false, c); return;
        case u'^': LineNode(PN_LINE_START); return;
        case u'$': LineNode(PN_LINE_END); return;
        case u'(': GroupOpen(); return;
        case u')': GroupClose(); return;
        case u'|': UnixAlternation(); return;
        case u'[': Set(u'^'); return;
        default: Literal(Fold(c)); return;
        }
    }

    void UnixEscape()
    {
        if (AtEnd()) {
            Literal(u'\\');
            return;
        }
        const char16_t e = m_p[m_i++];
        uint32_t classBit = 0;
        uint32_t nodeKind = 0;
        if (UnixClassEscape(e, classBit, nodeKind))
            OpenNode(nodeKind);
        else if (e == u'p')
            CarriageReturnLineFeed();
        else
            Literal(UnixControlEscape(e) ? UnixControlEscape(e) : e);
    }

    void CarriageReturnLineFeed()
    {
        Literal(u'\r');
        BeginElement();
        Literal(u'\n');
    }

    void GroupOpen()
    {
        const int start = Emit(PN_GROUP_START);
        if (start >= 0)
            m_groups.push_back({start, -1});
    }

    void GroupClose()
    {
        if (m_groups.empty()) {
            Literal(u')');
            return;
        }
        const Group group = m_groups.back();
        m_groups.pop_back();
        if (group.firstEnd >= 0) {
            DropPendingStar();
            WriteAlternationEnd(group.firstEnd);
        }
    }

    // Inside parentheses the group is the first alternative and the second
    // runs to the closing parenthesis; without them the alternation takes
    // the single node before and the single node after the bar. A bar that
    // cannot form an alternation is an ordinary character.
    void UnixAlternation()
    {
        if (!m_groups.empty()) {
            Group& group = m_groups.back();
            if (group.firstEnd >= 0) {
                Literal(u'|');
                return;
            }
            DropPendingStar();
            if (!HasRoom(3)) {
                m_full = true;
                return;
            }
            m_t[group.start].kind = PN_ALT_START;
            group.firstEnd = OpenAlternation(group.start);
            return;
        }
        const int unit = UnitBefore();
        if (unit < 0 || AtEnd() || std::u16string_view(u"|()*+").find(m_p[m_i]) != std::u16string_view::npos) {
            Literal(u'|');
            return;
        }
        if (!HasRoom(4)) {
            m_full = true;
            return;
        }
        for (int j = m_count - 1; j >= unit; --j)
            m_t[j + 1] = std::move(m_t[j]);
        m_t[unit] = PatternNode{};
        m_t[unit].kind = PN_ALT_START;
        ++m_count;
        m_bareFirstEnd = OpenAlternation(unit);
        m_bare = Bare::AwaitNode;
    }

    // Writes the end of the first and the start of the second alternative
    // after the alternation start `start`, keeps a node for the alternation's
    // end, and returns the index of the first alternative's end.
    int OpenAlternation(int start)
    {
        const int firstEnd = m_count++;
        m_t[firstEnd].kind = PN_ALT_FIRST_END;
        const int secondStart = m_count++;
        m_t[secondStart].kind = PN_ALT_SECOND_START;
        m_t[start].ch = static_cast<char16_t>(secondStart);
        ++m_reserved;
        return firstEnd;
    }

    // The first node of the last complete unit (a consuming node with its
    // repetition sign, or a star); -1 when there is none.
    int UnitBefore() const
    {
        if (m_pendingStar >= 0 || m_count == 0)
            return -1;
        const uint32_t kind = m_t[m_count - 1].kind;
        if (IsRepetitionSign(kind))
            return m_count - 2;
        return IsConsumingNode(kind) || kind == PN_STAR ? m_count - 1 : -1;
    }

    void EditorAlternationOpen()
    {
        if (m_editorStage == 0) {
            DropPendingStar();
            m_editorStart = Emit(PN_ALT_START);
            if (m_editorStart >= 0)
                m_editorStage = 1;
        } else if (m_editorStage == 2) {
            DropPendingStar();
            if (!HasRoom(2)) {
                m_full = true;
                return;
            }
            const int secondStart = Emit(PN_ALT_SECOND_START);
            m_t[m_editorStart].ch = static_cast<char16_t>(secondStart);
            ++m_reserved;
            m_editorStage = 3;
        }
    }

    void EditorAlternationClose()
    {
        if (m_editorStage == 1) {
            DropPendingStar();
            m_editorFirstEnd = Emit(PN_ALT_FIRST_END);
            if (m_editorFirstEnd >= 0)
                m_editorStage = 2;
        } else if (m_editorStage == 3) {
            DropPendingStar();
            WriteAlternationEnd(m_editorFirstEnd);
            m_editorStage = 0;
        }
    }

    // Closes what the pattern left open; unfinished editor alternations
    // become plain sequences.
    void Finish()
    {
        DropPendingStar();
        if (m_bare != Bare::None)
            WriteAlternationEnd(m_bareFirstEnd);
        while (!m_groups.empty()) {
            if (m_groups.back().firstEnd >= 0)
                WriteAlternationEnd(m_groups.back().firstEnd);
            m_groups.pop_back();
        }
        if (m_editorStage == 3) {
            WriteAlternationEnd(m_editorFirstEnd);
        } else if (m_editorStage > 0) {
            m_t[m_editorStart].kind = PN_GROUP_START;
            if (m_editorStage == 2)
                m_t[m_editorFirstEnd].kind = PN_GROUP_START;
        }
    }

    struct Group {
        int start;
        int firstEnd;  // >= 0 once the group holds an alternation
    };
    enum class Bare { None, AwaitNode, AwaitClose };

    std::u16string_view m_p;
    size_t m_i = 0;
    bool m_matchCase;
    bool m_unix;
    char16_t m_escape;
    PatternNode* m_t;
    int m_limit;
    int m_count = 0;
    int m_reserved = 0;  // nodes kept for the ends of open alternations
    bool m_full = false;
    int m_pendingStar = -1;
    std::vector<Group> m_groups;
    Bare m_bare = Bare::None;
    int m_bareFirstEnd = -1;
    int m_editorStage = 0;  // 1 after ^{, 2 after ^}, 3 after the second ^{
    int m_editorStart = -1;
    int m_editorFirstEnd = -1;
};

}  // namespace

PatternNode* CompilePattern(const void* pattern, bool matchCase, bool wideText, PatternNode* table, int tableSize,
                            bool unixSyntax, char escapeChar, std::string* failure)
{
    if (!table || tableSize <= 0)
        return table;
    try {
        ClearTable(table, tableSize);
        std::u16string text;
        if (pattern && wideText) {
            text = static_cast<const char16_t*>(pattern);
        } else if (pattern) {
            for (auto* p = static_cast<const unsigned char*>(pattern); *p; ++p)
                text.push_back(*p);
        }
        PatternCompiler(text, matchCase, table, tableSize, unixSyntax, static_cast<unsigned char>(escapeChar)).Run();
    } catch (const std::bad_alloc& e) {
        ClearTable(table, tableSize);
        if (failure)
            *failure = e.what();
    }
    return table;
}

#include "FindWhat/ovFind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>

#include <boost/regex.hpp>
#include <boost/regex/icu.hpp>

#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/FindLineSink.h"
#include "FindWhat/FormatOutputLine.h"
#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/ovFile.h"
#include "search/BytePairSearch.h"
#include "search/TextFrequency.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

constexpr uint64_t kAcceptedOptions = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x100 | 0x2000 | 0x10000 | 0x40000 |
                                      0x400000 | 0x800000 | 0x1000000 | 0x80000000 | (0x1ull << 32) |
                                      (0x2ull << 32) | (0x20ull << 32) | (0x80ull << 32);
// Any of these makes the search go on after a match and report every line.
constexpr uint64_t kAllModeOptions = 0x400000 | 0x2000000 | 0x200000 | 0x40000 | 0x800000 | 0x20000 | 0x10000 |
                                     (0x8ull << 32);

template <typename C>
std::basic_string<C> Literal(const char* text)
{
    std::basic_string<C> out;
    for (; *text; ++text)
        out.push_back(static_cast<C>(*text));
    return out;
}

// Whether the text holds an escape `\x` for one of `letters`, with
// backslashes escaping each other.
template <typename C>
bool HasEscape(const std::basic_string<C>& text, const char* letters)
{
    bool escaped = false;
    for (const C c : text) {
        if (escaped && c < 128 && std::strchr(letters, static_cast<char>(c)) != nullptr && c != 0)
            return true;
        escaped = !escaped && c == C('\\');
    }
    return false;
}

template <typename C>
bool UsesCaseClass(const std::basic_string<C>& text, bool regularExpression)
{
    for (const char* cls : {"[[:lower:]]", "[[:upper:]]", "[^[:lower:]]", "[^[:upper:]]"}) {
        if (text.find(Literal<C>(cls)) != std::basic_string<C>::npos)
            return true;
    }
    return regularExpression && HasEscape(text, "luLU");
}

template <typename C>
std::basic_string<C> EscapeLiteral(const std::basic_string<C>& text)
{
    static const char special[] = "\\.[{}()*+?|^$";
    std::basic_string<C> out;
    out.reserve(text.size() * 2);
    for (const C c : text) {
        if (c < 128 && c != 0 && std::strchr(special, static_cast<char>(c)) != nullptr)
            out.push_back(C('\\'));
        out.push_back(c);
    }
    return out;
}

// Expressions anchored at a line's start or end have one match per line at
// most; not when an alternative may match elsewhere (`^a|b`: any '|' counts)
// or when the closing '$' is an escaped dollar sign.
template <typename C>
bool OnlyFirstMatchPerLine(const std::basic_string<C>& text, bool regularExpression)
{
    if (!regularExpression || text.find(C('|')) != std::basic_string<C>::npos)
        return false;
    const size_t first = text.find_first_not_of(C('('));
    if (first != std::basic_string<C>::npos && text[first] == C('^'))
        return true;
    const size_t last = text.find_last_not_of(C(')'));
    if (last == std::basic_string<C>::npos || text[last] != C('$'))
        return false;
    size_t backslashes = 0;
    while (backslashes < last && text[last - 1 - backslashes] == C('\\'))
        ++backslashes;
    return backslashes % 2 == 0;
}

// The expression of a find text with the flags its options ask for.
template <typename C>
boost::regex_constants::syntax_option_type PrepareExpression(std::basic_string<C>& text, uint64_t options)
{
    boost::regex_constants::syntax_option_type flags = boost::regex::perl;
    const bool regularExpression = (options & ovFind::RegularExpression) != 0;
    const bool wantNoSubs = (options & ovFind::NoSubExpressions) != 0 ||
                            ((options & ovFind::FindAll) != 0 && (options & ovFind::KeepSubExpressions) == 0);
    if (wantNoSubs && !HasEscape(text, "123456789"))
        flags |= boost::regex::nosubs;
    if ((options & ovFind::MatchCase) == 0 && !UsesCaseClass(text, regularExpression))
        flags |= boost::regex::icase;
    if (!regularExpression)
        text = EscapeLiteral(text);
    if ((options & ovFind::WholeWord) != 0)
        text = Literal<C>("\\b") + text + Literal<C>("\\b");
    return flags;
}

bool IsBreak(uint32_t unit)
{
    return unit == '\n' || unit == '\r';
}

// The text with which every match of the find text begins: the whole find
// text when it is one plain run of characters (taken literally, or an
// expression without any special character), else the run of plain characters
// that begins the expression after any leading `^` or `\b` (without the last
// one when a repetition follows it). Empty when there is none, when the
// expression has an alternative (a match may begin with the other one) or
// `\K` (a match may begin after the text), and for a text that holds a line
// break. A match then begins in the line where this text begins.
std::string PlainText(const std::string& text, uint64_t options)
{
    static const char kSpecial[] = "\\.[]{}()*+?|^$";
    std::string plain = text;
    if ((options & ovFind::RegularExpression) != 0 && text.find_first_of(kSpecial) != std::string::npos) {
        if (text.find('|') != std::string::npos || text.find("\\K") != std::string::npos)
            return std::string();
        size_t start = 0;
        while (text.compare(start, 1, "^") == 0 || text.compare(start, 2, "\\b") == 0)
            start += text[start] == '^' ? 1 : 2;
        const size_t end = std::min(text.find_first_of(kSpecial, start), text.size());
        plain = text.substr(start, end - start);
        if (end < text.size() && std::strchr("*+?{", text[end]) != nullptr && !plain.empty())
            plain.pop_back();
    }
    return plain.find_first_of("\r\n") == std::string::npos ? plain : std::string();
}

// A character of the expression taken as itself: printable ASCII without a
// meaning of its own.
bool IsPlainByte(char c)
{
    return c >= 0x20 && c < 0x7F && std::strchr("\\.[]{}()*+?|^$", c) == nullptr;
}

// Escaped characters that stand for themselves (not `\<`, `\>` and the
// like, which are anchors).
bool IsEscapedPlain(char c)
{
    return c != 0 && std::strchr(".[]{}()*+?|^$\\/=-#:;,!%&@~\" ", c) != nullptr;
}

// The length of a repetition at `i` (`*`, `+`, `?`, `{m,n}`, each perhaps
// lazy or possessive), 0 when there is none.
size_t RepetitionLength(const std::string& text, size_t i)
{
    size_t end = i;
    if (end < text.size() && std::strchr("*+?", text[end]) != nullptr && text[end] != 0) {
        ++end;
    } else if (end < text.size() && text[end] == '{') {
        const size_t close = text.find('}', end);
        if (close == std::string::npos)
            return 0;
        end = close + 1;
    } else {
        return 0;
    }
    if (end < text.size() && (text[end] == '?' || text[end] == '+'))
        ++end;
    return end - i;
}

// Where a bracket class at `i` that matches printable ASCII characters only
// (so never a line break) ends, or npos for any other class.
size_t PrintableClassEnd(const std::string& text, size_t i)
{
    const size_t close = text.find(']', i + 1);
    if (close == std::string::npos || close == i + 1 || text[i + 1] == '^')
        return std::string::npos;
    for (size_t k = i + 1; k < close; ++k) {
        if (text[k] < 0x20 || text[k] >= 0x7F || text[k] == '\\' || text[k] == '[')
            return std::string::npos;
    }
    return close + 1;
}

// A run of plain characters that every match of a regular expression holds
// where the expression's analysis is certain, for expressions that do not
// begin with one (see PlainText). Before the run the expression may hold
// only anchors, plain characters, `\d`, `\w`, printable bracket classes and
// groups without repetition or alternatives, none of which matches a line
// break, so that a match begins in the line where the run is; or, as the
// items right before the run, `\s` (with any repetition), so that a match
// may also begin on an earlier line from which only white space leads to the
// run (`acrossSpace`). Empty for anything else.
//
// When the item before the run (and before its white space) is one
// character, class or `\d`/`\w` outside any group that must match at least
// `leadCount` times, its text is `lead`: in every match the run (or the
// white space before it) follows that many bytes the item matches.
struct RequiredRun {
    std::string text;
    bool acrossSpace = false;
    std::string lead;
    int leadCount = 0;
};

// The fewest times the repetition at `i` (see RepetitionLength) lets its
// item match: 1 when there is none.
int RepetitionMinimum(const std::string& text, size_t i)
{
    if (RepetitionLength(text, i) == 0)
        return 1;
    if (text[i] != '{')
        return text[i] == '+' ? 1 : 0;
    int minimum = 0;
    for (size_t k = i + 1; k < text.size() && text[k] >= '0' && text[k] <= '9' && minimum < 1000; ++k)
        minimum = minimum * 10 + (text[k] - '0');
    return minimum;
}

RequiredRun RequiredText(const std::string& text, uint64_t options)
{
    if ((options & ovFind::RegularExpression) == 0 || text.find('|') != std::string::npos)
        return {};
    bool space = false;  // the items since the last consuming one are all `\s`
    int depth = 0;
    std::string lead;  // the last consuming item outside groups and its fewest matches
    int leadCount = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        size_t next = i + 1;
        bool consumes = true;
        bool isSpace = false;
        if (c == '^' || c == '$') {
            consumes = false;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char e = text[i + 1];
            next = i + 2;
            if (e == 'b' || e == 'B')
                consumes = false;
            else if (e == 's')
                isSpace = true;
            else if (e != 'd' && e != 'w' && !IsEscapedPlain(e))
                return {};
        } else if (c == '[') {
            next = PrintableClassEnd(text, i);
            if (next == std::string::npos)
                return {};
        } else if (c == '(') {
            if (text.compare(i, 2, "(?") == 0 && text.compare(i, 3, "(?:") != 0)
                return {};
            next = text.compare(i, 3, "(?:") == 0 ? i + 3 : i + 1;
            ++depth;
            consumes = false;
        } else if (c == ')') {
            if (--depth < 0 || RepetitionLength(text, i + 1) != 0)
                return {};
            consumes = false;
        } else if (!IsPlainByte(c)) {
            return {};
        }
        const size_t repetition = RepetitionLength(text, next);
        if (depth == 0 && repetition == 0 && IsPlainByte(c)) {
            // The run: plain characters up to one that a repetition follows.
            size_t end = i;
            while (end < text.size() && IsPlainByte(text[end]) && RepetitionLength(text, end + 1) == 0)
                ++end;
            return {text.substr(i, end - i), space, lead, leadCount};
        }
        if (isSpace)
            space = true;
        else if (consumes && space)
            return {};  // white space that does not lead straight to the run
        if (c == '(' || c == ')') {
            lead.clear();
            leadCount = 0;
        } else if (consumes && !isSpace) {
            lead = text.substr(i, next - i);
            leadCount = RepetitionMinimum(text, next);
        }
        next += repetition;
        i = next;
    }
    return {};
}

// The alternatives of a regular expression at its top level (outside groups
// and bracket classes), or the whole text alone when it has none, is not an
// expression, or holds a form that would make the split uncertain (quoted
// text, a class or group left open).
std::vector<std::string> TopLevelAlternatives(const std::string& text, uint64_t options)
{
    if ((options & ovFind::RegularExpression) == 0 || text.find("\\Q") != std::string::npos)
        return {text};
    std::vector<std::string> alternatives;
    size_t begin = 0;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
        } else if (c == '[') {
            // A class: `]` right after the opening (or after `^`) is a member,
            // and so is anything in `[:name:]` or after a backslash.
            size_t k = i + 1;
            if (k < text.size() && text[k] == '^')
                ++k;
            if (k < text.size() && text[k] == ']')
                ++k;
            for (; k < text.size() && text[k] != ']'; ++k) {
                if (text[k] == '\\') {
                    ++k;
                } else if (text.compare(k, 2, "[:") == 0) {
                    const size_t close = text.find(":]", k + 2);
                    if (close == std::string::npos)
                        return {text};
                    k = close + 1;
                }
            }
            if (k >= text.size())
                return {text};
            i = k;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            if (--depth < 0)
                return {text};
        } else if (c == '|' && depth == 0) {
            alternatives.push_back(text.substr(begin, i - begin));
            begin = i + 1;
        }
    }
    if (depth != 0)
        return {text};
    alternatives.push_back(text.substr(begin));
    return alternatives;
}

// For each top-level alternative, a run of plain characters that every
// match of it holds (PlainText, else RequiredText): a match of the whole
// begins in a line that holds one of them, or over white space before one
// taken with `acrossSpace`. Empty when any alternative has none.
std::vector<RequiredRun> RequiredRuns(const std::string& text, uint64_t options)
{
    const std::vector<std::string> alternatives = TopLevelAlternatives(text, options);
    // An inline option such as `(?i)` in one alternative holds for those after it.
    for (size_t at = 0; alternatives.size() > 1 && (at = text.find("(?", at)) != std::string::npos; at += 2) {
        if (text.compare(at, 3, "(?:") != 0)
            return {};
    }
    std::vector<RequiredRun> runs;
    for (const std::string& alternative : alternatives) {
        RequiredRun run;
        run.text = PlainText(alternative, options);
        if (run.text.empty())
            run = RequiredText(alternative, options);
        if (run.text.empty())
            return {};
        runs.push_back(std::move(run));
    }
    return runs;
}

// Finds a plain text in 8-bit data the way the compiled expression compares
// characters: byte for byte, or through the expression's own case folding.
class PlainTextFinder {
public:
    template <typename Regex>
    void Prepare(const std::string& text, bool ignoreCase, const Regex& regex)
    {
        m_text = text;
        m_ignoreCase = ignoreCase;
        if (text.empty())
            return;
        if (!ignoreCase) {
            const size_t key = RarestCharIndex(m_text);
            const size_t second = SecondRarestCharIndex(m_text, key);
            m_first = {key, static_cast<uint8_t>(m_text[key]), static_cast<uint8_t>(m_text[key])};
            m_second = {second, static_cast<uint8_t>(m_text[second]), static_cast<uint8_t>(m_text[second])};
            return;
        }
        typename Regex::traits_type traits;
        traits.imbue(regex.getloc());
        for (int c = 0; c < 256; ++c)
            m_fold[c] = static_cast<unsigned char>(traits.translate_nocase(static_cast<char>(c)));
        for (char& c : m_text)
            c = static_cast<char>(m_fold[static_cast<unsigned char>(c)]);
        // Candidates are looked for by the character of the text that is
        // likely the rarest in ordinary text.
        m_key = RarestCharIndex(m_text);
        for (int c = 0; c < 256; ++c)
            m_isKey[c] = m_fold[c] == static_cast<unsigned char>(m_text[m_key]);
    }

    // The bytes `\s` matches, with the expression's own traits.
    template <typename Regex>
    void PrepareSpace(const Regex& regex)
    {
        typename Regex::traits_type traits;
        traits.imbue(regex.getloc());
        static const char kSpaceClass[] = "s";
        const auto space = traits.lookup_classname(kSpaceClass, kSpaceClass + 1);
        for (int c = 0; c < 256; ++c) {
            const auto byte = static_cast<char>(c);
            m_isSpace[c] = traits.isctype(byte, space) || traits.isctype(traits.translate_nocase(byte), space);
        }
    }

    bool IsSpace(unsigned char byte) const { return m_isSpace[byte]; }

    bool Active() const { return !m_text.empty(); }
    size_t Length() const { return m_text.size(); }

    // The first place in [from, end) where the whole text starts, or null.
    const char* Find(const char* from, const char* end) const
    {
        const size_t length = m_text.size();
        if (static_cast<size_t>(end - from) < length)
            return nullptr;
        if (!m_ignoreCase) {
            const auto* data = reinterpret_cast<const uint8_t*>(from);
            const auto limit = static_cast<size_t>(end - from) - length + 1;
            for (size_t start = 0; (start = FindBytePair(data, start, limit, m_first, m_second)) < limit; ++start)
                if (std::memcmp(from + start, m_text.data(), length) == 0)
                    return from + start;
            return nullptr;
        }
        const auto* key = reinterpret_cast<const unsigned char*>(from + m_key);
        const auto* keyEnd = reinterpret_cast<const unsigned char*>(end - length + m_key + 1);
        for (; key < keyEnd; ++key) {
            if (!m_isKey[*key])
                continue;
            const char* start = reinterpret_cast<const char*>(key) - m_key;
            size_t i = 0;
            while (i < length && m_fold[static_cast<unsigned char>(start[i])] == static_cast<unsigned char>(m_text[i]))
                ++i;
            if (i == length)
                return start;
        }
        return nullptr;
    }

private:
    std::string m_text;
    bool m_ignoreCase = false;
    unsigned char m_fold[256] = {};
    bool m_isKey[256] = {};
    bool m_isSpace[256] = {};
    size_t m_key = 0;
    // The two bytes looked for together when the case is kept.
    PairByte m_first;
    PairByte m_second;
};

// 8-bit text: bytes through Boost's Perl engine.
struct NarrowText {
    using Unit = char;
    static constexpr bool kFindsPlainText = true;
    using Regex = boost::regex;
    using Match = boost::match_results<const char*>;
    static Regex Compile(const std::string& text, boost::regex_constants::syntax_option_type flags)
    {
        return Regex(text, flags);
    }
    static bool Search(const char* first, const char* last, Match& m, const Regex& e, boost::match_flag_type flags)
    {
        return boost::regex_search(first, last, m, e, flags);
    }
};

// UTF-16 text: code points through ICU's case folding and classes.
struct WideText {
    using Unit = char16_t;
    static constexpr bool kFindsPlainText = false;
    using Regex = boost::u32regex;
    using Match = boost::match_results<const UChar*>;
    static Regex Compile(const std::u16string& text, boost::regex_constants::syntax_option_type flags)
    {
        return boost::make_u32regex(text.data(), text.data() + text.size(), flags);
    }
    static bool Search(const UChar* first, const UChar* last, Match& m, const Regex& e, boost::match_flag_type flags)
    {
        return boost::u32regex_search(first, last, m, e, flags);
    }
};

// The compiled expression, kept from the last searches of this thread with
// the same text and flags: a search compiles once, not once for every file
// and pass. Two are kept, as a file's two passes differ in their flags (the
// second, which reports every line, keeps no sub-expressions). A text that
// does not compile throws and leaves nothing kept.
template <typename Traits, typename Text>
typename Traits::Regex CompileOnce(const Text& text, boost::regex_constants::syntax_option_type flags)
{
    struct Kept {
        Text text;
        boost::regex_constants::syntax_option_type flags{};
        std::optional<typename Traits::Regex> regex;
    };
    thread_local Kept kept[2];
    thread_local size_t older = 0;
    for (const Kept& k : kept) {
        if (k.regex && k.text == text && k.flags == flags)
            return *k.regex;
    }
    Kept& slot = kept[older];
    slot.regex.reset();
    slot.regex = Traits::Compile(text, flags);
    slot.text = text;
    slot.flags = flags;
    older = 1 - older;
    return *slot.regex;
}

// A plain text of one alternative that a line must hold (or reach over
// white space) for a match to begin in it, and where it was last looked
// for: from `from` on it first starts at `at`, or (`at` -1) nowhere before
// `upTo`. With `leadCount`, a place of the text counts only where that many
// bytes of `lead` stand before it (and before the white space in front of
// it, with `acrossSpace`).
struct CandidateRun {
    PlainTextFinder finder;
    bool acrossSpace = false;
    int leadCount = 0;
    std::array<bool, 256> lead{};
    int64_t from = -1;
    int64_t at = -1;
    int64_t upTo = -1;
};

// What a narrow search looks for before it runs the expression: a text per
// alternative, and the bytes `\s` matches when a match may reach one over
// white space.
struct CandidatePlan {
    std::vector<CandidateRun> runs;
    PlainTextFinder space;
    bool acrossSpace = false;
};

// The bytes on which the one-character item `item` matches, asked of the
// engine with the expression's own flags; false when it does not compile.
bool ItemBytes(const std::string& item, boost::regex_constants::syntax_option_type flags, std::array<bool, 256>& bytes)
{
    try {
        const boost::regex single(item, flags);
        for (int c = 0; c < 256; ++c) {
            const char byte = static_cast<char>(c);
            bytes[static_cast<size_t>(c)] = boost::regex_match(&byte, &byte + 1, single);
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The plan for a find text (before PrepareExpression) and its compiled
// expression, kept from the last search of this thread as CompileOnce keeps
// the expression: the tables of case folding, white space and items are made
// once per search, not once for every file and pass.
const CandidatePlan& PlanOnce(const std::string& text, uint64_t options,
                              boost::regex_constants::syntax_option_type flags, const boost::regex& regex)
{
    // A file's two passes differ in options and in keeping sub-expressions,
    // neither of which changes the plan.
    options &= ovFind::RegularExpression;
    flags &= ~boost::regex::nosubs;
    thread_local std::string lastText;
    thread_local uint64_t lastOptions = 0;
    thread_local boost::regex_constants::syntax_option_type lastFlags{};
    thread_local std::optional<CandidatePlan> last;
    if (last && lastText == text && lastOptions == options && lastFlags == flags)
        return *last;
    last.reset();
    CandidatePlan plan;
    const std::vector<RequiredRun> runs = RequiredRuns(text, options);
    plan.runs.resize(runs.size());
    for (size_t r = 0; r < runs.size(); ++r)
        plan.acrossSpace = plan.acrossSpace || runs[r].acrossSpace;
    if (plan.acrossSpace)
        plan.space.PrepareSpace(regex);
    for (size_t r = 0; r < runs.size(); ++r) {
        CandidateRun& run = plan.runs[r];
        run.finder.Prepare(runs[r].text, (flags & boost::regex::icase) != 0, regex);
        run.acrossSpace = runs[r].acrossSpace;
        if (runs[r].leadCount > 0 && !runs[r].lead.empty() && ItemBytes(runs[r].lead, flags, run.lead)) {
            // Walking back over white space must stop where the item's bytes begin.
            bool takesSpace = false;
            for (int c = 0; c < 256 && run.acrossSpace; ++c)
                takesSpace = takesSpace || (run.lead[static_cast<size_t>(c)] && plan.space.IsSpace(static_cast<unsigned char>(c)));
            run.leadCount = takesSpace ? 0 : runs[r].leadCount;
        }
    }
    last = std::move(plan);
    lastText = text;
    lastOptions = options;
    lastFlags = flags;
    return *last;
}

}  // namespace

// One Find() over one file in one of the two text forms.
template <typename Traits>
class FindRun {
public:
    using Unit = typename Traits::Unit;

    explicit FindRun(ovFind& find) : m_find(find), m_file(*find.m_file), m_capacity(find.m_initialWindow) {}

    int Run(std::basic_string<Unit> text)
    {
        const uint64_t options = m_find.m_options;
        m_onlyFirstPerLine = OnlyFirstMatchPerLine(text, (options & ovFind::RegularExpression) != 0);
        m_allMode = (options & kAllModeOptions) != 0;
        m_nonMatchingLines = (options & ovFind::NonMatchingLines) != 0;
        const std::basic_string<Unit> findText = text;
        const auto flags = PrepareExpression(text, options);
        try {
            m_regex = CompileOnce<Traits>(text, flags);
        } catch (const std::exception&) {
            return Fail(ovFind::kErrorCompile);
        }
        if constexpr (Traits::kFindsPlainText) {
            if (m_find.m_skipAhead) {
                const CandidatePlan& plan = PlanOnce(findText, options, flags, m_regex);
                m_runs = plan.runs;
                m_space = plan.space;
                m_acrossSpace = plan.acrossSpace;
            }
        }
        if (m_file.GetLength() == 0 && !m_nonMatchingLines)
            return ovFind::kEndOfFile;

        m_piece = PieceLength();
        if (const int error = Load(0))
            return Fail(error);
        int64_t position = DataStart();
        m_resume = position;
        // Each pass searches one line, or one piece of a long line.
        for (int64_t lineNumber = 1;;) {
            if (IsDataEnd(position))
                return ovFind::kEndOfFile;
            const int64_t before = lineNumber;
            position = PassOver(position, lineNumber);
            if (lineNumber != before)
                m_lineMatched = false;
            bool cut = false;
            const int64_t pieceEnd = LineEnd(position, position, cut);
            if (pieceEnd < 0)
                return Fail(static_cast<int>(pieceEnd));
            const int result = MayMatch(position, pieceEnd) ? SearchLine(position, pieceEnd, lineNumber, cut)
                                                            : LineDone(position, pieceEnd, lineNumber, cut);
            if (result != 0)
                return result;
            position = pieceEnd;
            if (!cut)
                ++lineNumber;
        }
    }

private:
    int Fail(int error)
    {
        m_find.lastError = error;
        return ovFind::kFailed;
    }

    // The window: data[0] is at `m_start`, one unit before the first position
    // it was loaded for, so that anchors and word boundaries see what
    // precedes a line.
    const Unit* At(int64_t position) const { return m_data.data() + (position - m_start); }
    int64_t WindowEnd() const { return m_start + static_cast<int64_t>(m_size); }
    bool IsDataEnd(int64_t position) const { return m_atEnd && position >= WindowEnd(); }

    int64_t DataStart() const
    {
        if constexpr (sizeof(Unit) == 2) {
            return m_size > 0 && m_data[0] == 0xFEFF ? 1 : 0;
        } else {
            const bool bom = m_file.GetEncoding() == kEncodingUtf8 && m_size >= 3 &&
                             std::equal(m_data.begin(), m_data.begin() + 3, "\xEF\xBB\xBF");
            return bom ? 3 : 0;
        }
    }

    // The file offset of a data position inside the window or at its end.
    int64_t ByteOffset(int64_t position) const
    {
        if constexpr (sizeof(Unit) == 2) {
            const auto index = static_cast<size_t>(position - m_start);
            return index < m_offsets.size() ? m_byteStart + m_offsets[index] : m_byteEnd;
        } else {
            return position;
        }
    }

    // The file bytes read for a decoded window of `capacity` units (none
    // counted for byte windows, whose size the doublings alone bound).
    int64_t WindowBytes(size_t capacity) const
    {
        if constexpr (sizeof(Unit) == 2) {
            const bool utf32 = m_file.GetEncoding() == kEncodingUtf32LE || m_file.GetEncoding() == kEncodingUtf32BE;
            return static_cast<int64_t>(capacity) * (utf32 ? 4 : 2);
        } else {
            return 0;
        }
    }

    bool CanGrow(size_t capacity, int growth) const
    {
        return growth < m_find.m_maxGrowth && WindowBytes(capacity * 2) <= ovFind::kMaxDecodedWindowBytes;
    }

    // The units of a line searched at a time: at most half the largest
    // window, so that a piece and what follows it always fit.
    int64_t PieceLength() const
    {
        size_t largest = m_find.m_initialWindow;
        for (int growth = 0; CanGrow(largest, growth); ++growth)
            largest *= 2;
        return std::max<int64_t>(1, std::min<int64_t>(ovFind::kLinePiece, static_cast<int64_t>(largest / 2)));
    }

    // `position` or just before it, so that no character is split there (a
    // UTF-8 sequence or a surrogate pair), unless it is the only one after
    // `from`.
    int64_t CharStart(int64_t from, int64_t position) const
    {
        int64_t p = position;
        if constexpr (sizeof(Unit) == 2) {
            if (p - 1 > from && (static_cast<uint16_t>(*At(p)) & 0xFC00) == 0xDC00)
                --p;
        } else {
            if (m_file.GetEncoding() == kEncodingUtf8) {
                for (int back = 0; back < 3 && p - 1 > from && (static_cast<uint8_t>(*At(p)) & 0xC0) == 0x80; ++back)
                    --p;
            }
        }
        return p;
    }

    int Load(int64_t position)
    {
        if (m_find.m_isStopped && m_find.m_isStopped())
            return ovFind::kErrorStopped;
        const int64_t from = std::max<int64_t>(0, position - 1);
        const int64_t fromByte = ByteOffset(from);
        m_start = from;
        m_first = position;
        const int64_t length = m_file.GetLength();
        if constexpr (sizeof(Unit) == 2) {
            int64_t start = fromByte;
            int64_t end = fromByte;
            m_data.clear();
            if (!m_file.ReadDecoded(m_data, WindowBytes(m_capacity), start, end, &m_offsets))
                return ovFind::kErrorRead;
            if (end == start) {
                m_data.clear();
                m_offsets.clear();
            }
            m_byteStart = start;
            m_byteEnd = end;
            m_size = m_data.size();
            m_atEnd = end >= length;
        } else {
            // A window no larger than what is left of the file (and one byte
            // more, to see its end).
            const auto wanted = static_cast<size_t>(
                std::min(static_cast<int64_t>(m_capacity), std::max<int64_t>(length - fromByte, 0) + 1));
            if (m_data.size() < wanted)
                m_data.resize(wanted);
            const int64_t read = m_file.ReadAt(fromByte, m_data.data(), wanted);
            if (read < 0)
                return ovFind::kErrorRead;
            m_size = static_cast<size_t>(read);
            m_atEnd = fromByte + read >= length;
        }
        return 0;
    }

    // The end (after its break) of the line holding `from`, keeping `keep`
    // in the window. A line that goes on for more than a piece past `from`
    // (or, when following a match, for more than the distance from `keep`,
    // so that a long match is followed in ever larger steps) is cut there
    // instead, and `cut` tells. A negative error code on failure:
    // kErrorLineTooLong when the window cannot hold that much.
    int64_t LineEnd(int64_t keep, int64_t from, bool& cut)
    {
        cut = false;
        const int64_t piece = std::max(m_piece, from - keep);
        for (;;) {
            const int64_t limit = std::min(WindowEnd(), from + piece);
            const int64_t p = from < limit ? from + (FindBreak(At(from), At(limit)) - At(from)) : limit;
            if (p < limit && *At(p) == Unit('\n'))
                return p + 1;
            if (p < limit && p + 1 < WindowEnd())
                return p + (*At(p + 1) == Unit('\n') ? 2 : 1);
            if (p == from + piece && p < WindowEnd()) {
                cut = true;
                return CharStart(from, p);
            }
            if (m_atEnd)
                return WindowEnd();
            // The line goes on beyond the window: move the window to `keep`,
            // or double it when `keep` already starts it.
            if (keep <= m_first) {
                if (!CanGrow(m_capacity, m_growth))
                    return ovFind::kErrorLineTooLong;
                m_capacity *= 2;
                ++m_growth;
            }
            if (const int error = Load(keep))
                return error;
        }
    }

    // The first CR or LF in [from, end), or end.
    static const Unit* FindBreak(const Unit* from, const Unit* end)
    {
        if constexpr (sizeof(Unit) == 1) {
            const auto* lf = static_cast<const Unit*>(std::memchr(from, '\n', static_cast<size_t>(end - from)));
            const Unit* limit = lf != nullptr ? lf : end;
            const auto* cr = static_cast<const Unit*>(std::memchr(from, '\r', static_cast<size_t>(limit - from)));
            return cr != nullptr ? cr : limit;
        } else {
            return std::find_if(from, end, [](Unit unit) { return unit == Unit('\n') || unit == Unit('\r'); });
        }
    }

    // The first position from `from` on at which the plain find text may
    // start: where it does, or where the window ends too soon to tell. A
    // match always begins with the text, and a text without line breaks
    // cannot run into the next line, so a line that ends before this
    // position has no match. The answer is kept for the lines that follow.
    // With several alternatives, the earliest of their places.
    int64_t NextPlainText(int64_t from)
    {
        int64_t next = -1;
        for (CandidateRun& run : m_runs) {
            const bool known = run.from <= from && (run.at >= from || (run.at < 0 && from < run.upTo));
            if (!known) {
                const Unit* found = run.finder.Find(At(from), At(WindowEnd()));
                while (found != nullptr && !LeadHolds(run, m_start + (found - m_data.data())))
                    found = run.finder.Find(found + 1, At(WindowEnd()));
                run.from = from;
                run.at = found != nullptr ? m_start + (found - m_data.data()) : -1;
                run.upTo = std::max(from, WindowEnd() - static_cast<int64_t>(run.finder.Length()) + 1);
            }
            const int64_t at = run.at >= 0 ? run.at : run.upTo;
            next = next < 0 ? at : std::min(next, at);
        }
        return next;
    }

    // Whether a match may hold the run's text at `at`: the bytes its lead
    // item must match stand before it (and before the white space in front
    // of it). Bytes before the window are not known and count as matching.
    bool LeadHolds(const CandidateRun& run, int64_t at) const
    {
        if (run.leadCount == 0)
            return true;
        int64_t p = at;
        while (run.acrossSpace && p > m_start && m_space.IsSpace(static_cast<unsigned char>(*At(p - 1))))
            --p;
        if (p - run.leadCount < m_start)
            return true;
        for (int64_t k = p - run.leadCount; k < p; ++k) {
            if (!run.lead[static_cast<unsigned char>(*At(k))])
                return false;
        }
        return true;
    }

    // Where white space alone leads back from the next place where the
    // plain text may start: the earliest place a match reaching it over
    // white space may begin (the text's own place without `m_acrossSpace`).
    // Lines are asked in order, so the walk back is kept for the same place.
    int64_t SpaceBefore(int64_t from)
    {
        const int64_t at = NextPlainText(from);
        if (!m_acrossSpace)
            return at;
        if (at != m_spaceFor) {
            m_spaceFor = at;
            m_spaceAt = at;
            while (m_spaceAt > from && m_space.IsSpace(static_cast<unsigned char>(*At(m_spaceAt - 1))))
                --m_spaceAt;
        }
        return std::max(m_spaceAt, from);
    }

    bool MayMatch(int64_t lineStart, int64_t lineEnd)
    {
        if constexpr (Traits::kFindsPlainText) {
            if (!m_runs.empty())
                return SpaceBefore(lineStart) < lineEnd;
        }
        return true;
    }

    // Moves `position` (the start of line `lineNumber`) over the whole lines
    // before the next place where the plain find text may start, as long as
    // they end in LF alone, so that the expression runs only where it can
    // match. Lines without a match are only passed over when nothing is
    // reported for them and no earlier match runs into them.
    int64_t PassOver(int64_t position, int64_t& lineNumber)
    {
        if constexpr (Traits::kFindsPlainText) {
            if (m_runs.empty() || m_nonMatchingLines || position < m_resume)
                return position;
            const Unit* from = At(position);
            const auto length = static_cast<size_t>(SpaceBefore(position) - position);
            const auto* lastBreak = static_cast<const Unit*>(::memrchr(from, '\n', length));
            if (lastBreak == nullptr || std::memchr(from, '\r', length) != nullptr)
                return position;
            lineNumber += static_cast<int64_t>(
                CountByte(reinterpret_cast<const uint8_t*>(from), static_cast<size_t>(lastBreak + 1 - from), '\n'));
            return position + (lastBreak + 1 - from);
        }
        return position;
    }

    // The last line of data without a line break: a match may start at its end.
    bool EndsWithoutBreak(int64_t lineStart, int64_t lineEnd) const
    {
        return IsDataEnd(lineEnd) &&
               (lineEnd == lineStart || !IsBreak(static_cast<std::make_unsigned_t<Unit>>(*At(lineEnd - 1))));
    }

    boost::match_flag_type MatchFlags(int64_t from, int64_t rangeEnd) const
    {
        boost::match_flag_type flags = boost::match_partial | boost::match_not_dot_newline;
        if (from > 0)
            flags |= boost::match_prev_avail;
        if (!IsDataEnd(rangeEnd))
            flags |= boost::match_not_eol | boost::match_not_eob | boost::match_not_eow;
        return flags;
    }

    // The matches that start in [lineStart, lineEnd): a line, or with `cut`
    // a piece of a longer line. 0 to go on with the next piece or line, or
    // the result that ends Find().
    int SearchLine(int64_t lineStart, int64_t lineEnd, int64_t lineNumber, bool cut)
    {
        m_find.m_selections.clear();
        int64_t rangeEnd = lineEnd;
        int64_t from = std::max(lineStart, m_resume);
        const bool firstMode = !m_allMode;
        typename Traits::Match& m = m_match;
        while (from <= lineEnd) {
            try {
                if (!Traits::Search(At(from), At(rangeEnd), m, m_regex, MatchFlags(from, rangeEnd)))
                    break;
            } catch (const std::exception&) {
                // Too complex for the engine here (or out of its memory):
                // the rest of this piece is left out, the search goes on.
                ++m_find.tooComplexLines;
                m_resume = std::max(m_resume, rangeEnd);
                break;
            }
            const int64_t matchStart = m_start + (m[0].first - m_data.data());
            const int64_t matchEnd = m_start + (m[0].second - m_data.data());
            if (matchStart > lineEnd || (matchStart == lineEnd && !EndsWithoutBreak(lineStart, lineEnd)))
                break;  // it belongs to the next line
            const bool partial = !m[0].matched;
            if (partial && (matchStart == matchEnd || IsDataEnd(rangeEnd)))
                break;
            // A match that reaches the end of the range may go on in the next line.
            const bool mayGoOn = !IsDataEnd(rangeEnd) && matchEnd == rangeEnd && matchEnd > matchStart;
            if (partial || (mayGoOn && m_allMode)) {
                bool extendedCut = false;
                const int64_t extended = LineEnd(lineStart, rangeEnd, extendedCut);
                if (extended == ovFind::kErrorLineTooLong) {
                    // Too long to follow: the match is left out, and no
                    // later piece looks at what was searched for it.
                    ++m_find.tooLongMatches;
                    m_resume = std::max(m_resume, rangeEnd);
                    break;
                }
                if (extended < 0)
                    return Fail(static_cast<int>(extended));
                if (extended == rangeEnd)
                    break;
                rangeEnd = extended;
                from = matchStart;
                continue;
            }
            m_find.m_selections.emplace_back(matchStart, matchEnd);
            ++m_find.matchCount;
            if (firstMode && !m_nonMatchingLines)
                return ovFind::kMatchFound;
            m_resume = matchEnd;
            if (m_onlyFirstPerLine || (firstMode && m_nonMatchingLines))
                break;
            from = matchEnd == matchStart ? matchEnd + 1 : matchEnd;
        }
        return LineDone(lineStart, lineEnd, lineNumber, cut);
    }

    // Reports a piece of a line with its matches; a line without any match
    // is known (and, of a long line, its last piece reported) at its end.
    int LineDone(int64_t lineStart, int64_t lineEnd, int64_t lineNumber, bool cut)
    {
        const bool matched = !m_find.m_selections.empty();
        m_lineMatched = m_lineMatched || matched;
        const bool report = m_allMode && (m_find.m_options & ovFind::ListNonMatchingFiles) == 0;
        int result = 0;
        if (m_nonMatchingLines) {
            if (!cut && !m_lineMatched && !m_allMode)
                result = ovFind::kNonMatchingLineFound;
            else if (!cut && !m_lineMatched && report)
                result = Report(lineStart, lineEnd, lineNumber, true);
        } else if (matched && report) {
            result = Report(lineStart, lineEnd, lineNumber, false);
        }
        if (!cut)
            m_lineMatched = false;
        m_find.m_selections.clear();
        return result;
    }

    int Report(int64_t lineStart, int64_t lineEnd, int64_t lineNumber, bool nonMatching)
    {
        try {
            int64_t textEnd = lineEnd;
            while (textEnd > lineStart && IsBreak(static_cast<std::make_unsigned_t<Unit>>(*At(textEnd - 1))))
                --textEnd;
            wxString text;
            std::vector<int32_t>& unitOfByte = m_unitOfByte;
            unitOfByte.clear();
            Decode(At(lineStart), static_cast<size_t>(textEnd - lineStart), text, unitOfByte);
            wxArrayInt columns;
            for (const Selection& s : m_find.m_selections) {
                columns.Add(Column(s.Start - lineStart, textEnd - lineStart, unitOfByte));
                columns.Add(Column(s.End - lineStart, textEnd - lineStart, unitOfByte));
            }
            if (nonMatching)
                ++m_find.nonMatchCount;
            SendLine(text, lineNumber, columns, ByteOffset(lineStart));
        } catch (const std::bad_alloc&) {
            return Fail(ovFind::kFailed);
        }
        return 0;
    }

    // The text of a line, and for 8-bit text the UTF-16 unit at which each
    // byte's character starts, so that byte columns become text columns.
    void Decode(const Unit* units, size_t count, wxString& text, std::vector<int32_t>& unitOfByte)
    {
        if constexpr (sizeof(Unit) == 2) {
            text = FromUtf16(units, count);
        } else {
            const int32_t encoding = m_file.GetEncoding() == kEncodingUtf8 || IsLikelyUtf8Bytes(units, count)
                                         ? kEncodingUtf8
                                         : m_file.GetTextEncoding(units, count);
            // Bytes below 0x80 in an encoding that keeps them are their own
            // characters, at their own columns: no converter is opened.
            unsigned char high = 0;
            for (size_t b = 0; b < count; ++b)
                high |= static_cast<unsigned char>(units[b]);
            if (high < 0x80 && KeepsAscii(encoding)) {
                text = wxString(std::wstring(units, units + count));
                unitOfByte.clear();
                return;
            }
            int64_t consumed = 0;
            int64_t written = 0;
            if (!ConvertBufferToWide(encoding, units, count, m_lineUnits, consumed, written, &m_lineOffsets)) {
                m_lineUnits.clear();
                m_lineOffsets.clear();
            }
            text = FromUtf16(m_lineUnits.data(), m_lineUnits.size());
            unitOfByte.assign(count + 1, static_cast<int32_t>(m_lineUnits.size()));
            for (size_t u = m_lineOffsets.size(); u-- > 0;) {
                if (m_lineOffsets[u] >= 0 && static_cast<size_t>(m_lineOffsets[u]) <= count)
                    unitOfByte[static_cast<size_t>(m_lineOffsets[u])] = static_cast<int32_t>(u);
            }
            for (size_t b = count; b-- > 0;)
                unitOfByte[b] = std::min(unitOfByte[b], unitOfByte[b + 1]);
        }
    }

    static int Column(int64_t offset, int64_t textLength, const std::vector<int32_t>& unitOfByte)
    {
        offset = std::clamp<int64_t>(offset, 0, textLength);
        return unitOfByte.empty() ? static_cast<int>(offset) : unitOfByte[static_cast<size_t>(offset)];
    }

    void SendLine(const wxString& text, int64_t lineNumber, const wxArrayInt& textColumns, int64_t value)
    {
        FindLineSink* sink = m_find.m_sink;
        if (sink == nullptr)
            return;
        const uint64_t options = m_find.m_options;
        const int kind = (options & (ovFind::ResultLines | ovFind::ResultLinesToo)) != 0 ? OUTPUT_KIND_FIND
                                                                                         : OUTPUT_KIND_OTHER;
        OutputLineValues values;
        values.path = m_find.m_path;
        values.findText = m_find.m_findTextW;
        if ((options & ovFind::EntryListSearch) != 0) {
            if (lineNumber < 1 || static_cast<size_t>(lineNumber) > m_find.m_entryList.size())
                return;
            values.path = m_find.m_entryList[static_cast<size_t>(lineNumber - 1)];
            if (const auto line = FormatOutputLine(OS_LINE, OST_FILE_NAMES, values))
                sink->OutputMatch(m_find.m_path, *line, 0, wxArrayInt(), value, OUTPUT_RESULT_ROW | kind);
            return;
        }
        values.lineText = text;
        values.lineNumber = static_cast<int32_t>(lineNumber);
        std::vector<int32_t> columns(textColumns.begin(), textColumns.end());
        const int style = m_find.m_documentText ? OST_DOCUMENT_LINES : OST_MATCHING_LINES;
        if (const auto line = FormatOutputLine(OS_LINE, style, values, &columns)) {
            wxArrayInt lineColumns;
            for (const int32_t column : columns)
                lineColumns.Add(column);
            sink->OutputMatch(m_find.m_path, *line, lineNumber, lineColumns, value,
                              OUTPUT_RESULT_ROW | OUTPUT_RESULT_LINE | kind);
        }
    }

    ovFind& m_find;
    ovFile& m_file;
    typename Traits::Regex m_regex;
    typename Traits::Match m_match;
    std::vector<CandidateRun> m_runs;
    PlainTextFinder m_space;     // the bytes `\s` matches
    bool m_acrossSpace = false;  // a match may reach a plain text over white space
    // SpaceBefore's last walk: from m_spaceFor back to m_spaceAt.
    int64_t m_spaceFor = -1;
    int64_t m_spaceAt = -1;
    std::vector<Unit> m_data;
    std::vector<int32_t> m_offsets;  // wide: byte offset of each unit from m_byteStart
    int64_t m_byteStart = 0;
    int64_t m_byteEnd = 0;
    int64_t m_start = 0;
    int64_t m_first = 0;
    size_t m_size = 0;
    bool m_atEnd = false;
    size_t m_capacity;
    int m_growth = 0;
    int64_t m_piece = 0;
    int64_t m_resume = 0;
    bool m_allMode = false;
    bool m_nonMatchingLines = false;
    bool m_onlyFirstPerLine = false;
    bool m_lineMatched = false;  // an earlier piece of the current line had a match
    std::vector<int32_t> m_unitOfByte;
    std::vector<char16_t> m_lineUnits;
    std::vector<int32_t> m_lineOffsets;
};

ovFind::ovFind(const wxString& path, ovFile* file, int ownerValue, const wxArrayString& entryList)
    : m_path(path), m_file(file), m_ownerValue(ownerValue), m_entryList(entryList)
{
}

ovFind::~ovFind() = default;

void ovFind::SetOption(uint64_t option, bool on)
{
    if (option == 0 || (option & (option - 1)) != 0 || (option & kAcceptedOptions) == 0)
        return;
    m_options = on ? m_options | option : m_options & ~option;
}

void ovFind::ResetMatches()
{
    m_selections.clear();
    matchCount = 0;
}

bool ovFind::CompilesAsExpression(const wxString& text, uint64_t options)
{
    try {
        std::string narrow = text.utf8_string();
        NarrowText::Compile(narrow, PrepareExpression(narrow, options));
        std::u16string wide = ToUtf16(text);
        WideText::Compile(wide, PrepareExpression(wide, options));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

int ovFind::Find()
{
    if (m_file == nullptr)
        return kNoFile;
    lastError = 0;
    if ((m_options & Unicode) != 0)
        return FindRun<WideText>(*this).Run(ToUtf16(m_findTextW));
    return FindRun<NarrowText>(*this).Run(m_findText);
}

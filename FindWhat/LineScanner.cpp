#include "FindWhat/LineScanner.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <limits>

#include "FindWhat/FileEncodingDetection.h"
#include "search/PatternSearch.h"
#include "search/TextFrequency.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/EncodingTable.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

constexpr char16_t kCR = 13;
constexpr char16_t kLF = 10;

bool IsBreak(unsigned c)
{
    return c == kCR || c == kLF;
}

bool InFoldRange(unsigned c)
{
    return (c >= 0x41 && c <= 0x5A) || (c >= 0xC0 && c <= 0xDE);
}

// A word character next to a match: alphanumeric, the underscore, or (before
// a match, and after one in byte text) any character from 0x80 up.
bool IsWordChar(unsigned c, bool highIsWord)
{
    if (c == '_' || (highIsWord && c >= 0x80))
        return true;
    return c < 0x80 ? std::isalnum(static_cast<int>(c)) != 0 : std::iswalnum(static_cast<wint_t>(c)) != 0;
}

// Every occurrence of `needle` in `text`, searched again from one character
// after each hit, as pairs of start and end.
void FindAllOccurrences(const std::u16string& text, const std::u16string& needle, std::vector<int>& positions)
{
    if (needle.empty())
        return;
    for (size_t at = text.find(needle); at != std::u16string::npos; at = text.find(needle, at + 1)) {
        positions.push_back(static_cast<int>(at));
        positions.push_back(static_cast<int>(at + needle.size()));
    }
}

// The line's bytes decoded whole in `encoding`: a zero byte does not end it.
wxString DecodeLine(const std::string& bytes, std::int32_t encoding)
{
    std::vector<char16_t> units;
    std::int64_t consumed = 0;
    std::int64_t written = 0;
    if (!ConvertBufferToWide(encoding, bytes.data(), bytes.size(), units, consumed, written, nullptr))
        return wxString();
    return FromUtf16(units.data(), static_cast<size_t>(written));
}

// The line's bytes decoded in `encoding`, with the byte positions of its
// matches turned into positions of UTF-16 units of the text.
wxString DecodeWithPositions(const std::string& bytes, std::int32_t encoding, std::vector<int>& positions)
{
    std::vector<char16_t> units;
    std::vector<std::int32_t> offsets;
    std::int64_t consumed = 0;
    std::int64_t written = 0;
    if (!ConvertBufferToWide(encoding, bytes.data(), bytes.size(), units, consumed, written, &offsets))
        return DecodeLine(bytes, encoding);
    const auto end = offsets.begin() + written;
    for (int& position : positions)
        position = static_cast<int>(std::lower_bound(offsets.begin(), end, position) - offsets.begin());
    return FromUtf16(units.data(), static_cast<size_t>(written));
}

}  // namespace

template <class Char>
LineScanner<Char>::LineScanner(ScanWindowSource<Char>& source, ScanOutput& output, const ScanOptions& options,
                               LineScanBuffers<Char>* buffers)
    : m_source(source),
      m_output(output),
      m_options(options),
      m_ownBuffers(buffers == nullptr ? std::make_unique<LineScanBuffers<Char>>() : nullptr),
      m_storage(buffers == nullptr ? m_ownBuffers->window : buffers->window),
      m_offsets(buffers == nullptr ? m_ownBuffers->offsets : buffers->offsets),
      m_line(buffers == nullptr ? m_ownBuffers->line : buffers->line)
{
    if (m_line.size() < static_cast<size_t>(kLineCapacity))
        m_line.resize(kLineCapacity);
}

template <class Char>
Char LineScanner<Char>::Fold(Char c) const
{
    return !m_options.matchCase && InFoldRange(c) ? static_cast<Char>(c | 0x20) : c;
}

template <class Char>
std::int64_t LineScanner<Char>::OffsetOf(size_t index) const
{
    if constexpr (sizeof(Char) == 1)
        return m_windowStart + static_cast<std::int64_t>(index);
    else
        return m_windowStart + (index < m_offsets.size() ? m_offsets[index] : 0);
}

template <class Char>
std::uint64_t LineScanner<Char>::ScanLiteral(const Text& findText, const wxString& findTextWide, ScanTotals& totals)
{
    m_needle = findText;
    for (Char& c : m_needle)
        c = Fold(c);
    m_needleWide = findTextWide;
    if (m_needle.empty() || m_output.IsStopped())
        return 0;
    return Run(totals);
}

template <class Char>
std::uint64_t LineScanner<Char>::ScanPattern(PatternNode* table, int tableSize, ScanTotals& totals)
{
    if (table == nullptr || tableSize <= 0 || m_output.IsStopped())
        return 0;
    m_table = table;
    // Only the nodes up to the end node hold state.
    m_tableNodes = 1;
    while (m_tableNodes < tableSize && table[m_tableNodes - 1].kind != PN_END)
        ++m_tableNodes;
    ResetMatchState(m_match, table, m_tableNodes, true);
    // The file's first character meets a leading line start by itself.
    m_lineStartPattern = table[0].kind == PN_LINE_START;
    m_node = m_lineStartPattern ? 1 : 0;
    m_needle = Folded(LeadingLiterals(table));
    m_wantFirstChars = m_needle.empty();
    if (m_options.skipAhead) {
        for (const std::vector<std::u16string>& runs : RequiredLiteralAlternatives(table)) {
            Required required;
            for (const std::u16string& run : runs) {
                Text folded = Folded(run);
                if (folded.empty())
                    continue;
                if (folded.size() > required.key.size())
                    std::swap(folded, required.key);
                if (!folded.empty())
                    required.others.push_back(std::move(folded));
            }
            // A way with no run the text's units can hold lets any line through.
            if (required.key.empty()) {
                m_required.clear();
                break;
            }
            m_required.push_back(std::move(required));
        }
    }
    return Run(totals);
}

template <class Char>
typename LineScanner<Char>::Text LineScanner<Char>::Folded(const std::u16string& literals) const
{
    // Up to the first character the text's units cannot hold.
    Text folded;
    for (const char16_t c : literals) {
        if (c > std::numeric_limits<Char>::max())
            break;
        folded += Fold(static_cast<Char>(c));
    }
    return folded;
}

template <class Char>
void LineScanner<Char>::FindFirstChars()
{
    // The characters up to 0xFF with which an attempt can begin: the
    // stepper is asked for each, between two attempts (the per-node counters
    // it sets are set afresh by the attempt that needs them). Worth it only
    // when they are few.
    m_wantFirstChars = false;
    size_t count = 0;
    for (unsigned c = 0; c <= 0xFF; ++c) {
        TextMatch scratch;
        ResetMatchState(scratch, m_table, m_tableNodes, false);
        int node = 0;
        int length = 0;
        bool completedBefore = false;
        m_firstChars[c] = MatchStep(Fold(static_cast<Char>(c)), node, length, completedBefore, scratch);
        count += m_firstChars[c] ? 1 : 0;
    }
    m_firstCharFilter = count <= 0x80;
}

template <class Char>
std::uint64_t LineScanner<Char>::Run(ScanTotals& totals)
{
    m_needleHasBreak = std::any_of(m_needle.begin(), m_needle.end(), [](Char c) { return IsBreak(c); });
    m_needleKey = RarestCharIndex(m_needle);
    m_needleKeys = KeysOf(m_needle, m_needleKey);
    for (Required& required : m_required) {
        required.keyIndex = RarestCharIndex(required.key);
        required.keys = KeysOf(required.key, required.keyIndex);
    }
    std::int64_t start = 0;
    size_t begin = 0;
    bool carried = false;
    for (;;) {
        bool last = false;
        if (!m_source.ReadWindow(start, m_storage, m_window, m_offsets, last))
            break;
        m_windowStart = start;
        const size_t n = m_window.size();
        m_examineEnd = n;
        // The character after a CR or after a match is always in the same
        // window: the last character waits for the next window.
        if (!last && n > 0) {
            m_examineEnd = n - 1;
            if constexpr (sizeof(Char) == 2) {
                if (m_examineEnd > 0 && (m_window[m_examineEnd] & 0xFC00) == 0xDC00)
                    --m_examineEnd;
            }
        }
        if constexpr (sizeof(Char) == 2) {
            if (!carried && n > 0 && (m_window[0] == 0xFFFE || (start == 0 && m_window[0] == 0xFEFF)))
                begin = 1;
        }
        // A candidate open at the end of a window is read again: the window
        // starts with its first character, and examination goes on after it.
        m_beforeWindow = carried ? m_candidateBefore : m_ls.previous;
        if (carried) {
            m_candidateIndex = 0;
            if (begin >= m_examineEnd && !last)
                begin = Restart(begin - 1);  // a candidate longer than a window: give it up
        }
        if (!ExamineWindow(begin))
            return 0;
        if (last || m_examineEnd == 0) {
            if (!FinishAtEnd())
                return 0;
            break;
        }
        carried = m_candidateLength > 0;
        if (carried) {
            start = m_candidateOffset;
            begin = m_candidateLength;
        } else {
            start = OffsetOf(m_examineEnd);
            begin = 0;
        }
    }
    EndOfFile(totals);
    return m_matches;
}

template <class Char>
bool LineScanner<Char>::ExamineWindow(size_t begin)
{
    m_crCache = m_lfCache = m_firstCache = m_firstUpperCache = Found();
    for (Required& required : m_required)
        required.cache = required.upperCache = Found();
    if (m_output.IsStopped())
        return false;
    const size_t reach = std::max<size_t>(m_needle.size(), 1) - 1;
    const size_t limit = m_examineEnd >= reach ? m_examineEnd - reach : 0;
    for (size_t i = begin; i < m_examineEnd;) {
        if (m_wantFirstChars && m_examined >= kFirstCharsWorthIt && m_candidateLength == 0 && !m_resume &&
            m_node == 0)
            FindFirstChars();
        if (CanSkip() && i < limit) {
            size_t next = NextCandidate(i, limit);
            // A line that holds a match is reported when it ends: the quick
            // way stops at its end.
            if (m_lineHasMatch)
                next = std::min(next, LineEndAt(i));
            if (next > i) {
                SkipQuietly(i, next);
                i = next;
                if (i >= m_examineEnd)
                    break;
            }
        }
        if ((++m_examined & 0xFFF) == 0 && m_output.IsStopped())
            return false;
        i = ExamineChar(i);
    }
    return true;
}

template <class Char>
bool LineScanner<Char>::FinishAtEnd()
{
    // A candidate still open at the end of the file: a pattern whose
    // one-or-more repetition ends it is complete; anything else did not
    // match, and the characters after its start are examined again as if it
    // had failed there.
    while (m_candidateLength > 0) {
        const size_t last = m_candidateIndex + m_candidateLength - 1;
        if (last >= m_window.size()) {
            ClearCandidate();
            break;
        }
        if (m_table != nullptr && m_table[m_node].kind == PN_ONE_OR_MORE && EndFollows(m_table, m_node)) {
            Complete(last, m_candidateLength - (m_lineStartCandidate ? 1 : 0), last + 1);
            break;
        }
        if (!ExamineWindow(Restart(last)))
            return false;
    }
    return true;
}

template <class Char>
void LineScanner<Char>::CountCarriageReturn(size_t i, Char previous)
{
    const bool nextIsLF = i + 1 < m_window.size() && m_window[i + 1] == kLF;
    if (previous == kCR && nextIsLF) {
        if (m_ls.loneCRs < m_ls.crlfs)
            ++m_ls.number;
    } else if (previous != kCR && nextIsLF) {
        ++m_ls.crlfs;
        if (m_ls.loneCRs <= m_ls.crlfs)
            ++m_ls.number;
    } else {
        ++m_ls.loneCRs;
        if (m_ls.crlfs <= m_ls.loneCRs)
            ++m_ls.number;
    }
}

template <class Char>
size_t LineScanner<Char>::ExamineChar(size_t i)
{
    // The line is reported under its own number, before its line end counts.
    std::int64_t lineBefore = m_ls.number;
    if (m_resume) {
        m_resume = false;
        lineBefore = m_candidateLineBefore;
    } else {
        Bookkeep(i);
    }
    const Char f = Fold(m_window[i]);
    return m_table != nullptr ? StepPattern(i, f, lineBefore) : StepLiteral(i, f, lineBefore);
}

template <class Char>
void LineScanner<Char>::Bookkeep(size_t i)
{
    const Char c = m_window[i];
    if (c == kCR) {
        if (m_candidateLength > 0)
            Append(c, i);
        else
            EndLine(i + 1);
        CountCarriageReturn(i, m_ls.previous);
    } else if (c == kLF) {
        if (m_candidateLength > 0)
            Append(c, i);
        else if (!m_options.nonMatchingLines || m_ls.previous != kCR)
            EndLine(i + 1);
        if (m_ls.previous != kCR)
            ++m_ls.number;
    } else {
        Append(c, i);
    }
    m_ls.previous = c;
}

template <class Char>
size_t LineScanner<Char>::StepLiteral(size_t i, Char f, std::int64_t lineBefore)
{
    if (f != m_needle[m_candidateLength])
        return m_candidateLength > 0 ? Restart(i) : i + 1;
    if (m_candidateLength == 0) {
        if (m_options.wholeWord && WordBefore(i))
            return i + 1;
        StartCandidate(i, lineBefore);
    }
    TrackBreak(f, lineBefore);
    ++m_candidateLength;
    if (m_candidateLength == m_needle.size())
        return Complete(i, m_candidateLength, i + 1);
    if (m_candidateLength >= kLongestCandidate)
        return Restart(i);
    return i + 1;
}

template <class Char>
size_t LineScanner<Char>::StepPattern(size_t i, Char f, std::int64_t lineBefore)
{
    const bool fresh = m_candidateLength == 0;
    // A match that begins with the LF of a line start begins after it, so
    // never inside a word.
    const bool lineStart = fresh && m_node == 0 && m_lineStartPattern;
    if (fresh && m_options.wholeWord && !lineStart && WordBefore(i)) {
        m_node = 0;
        return i + 1;
    }
    int node = m_node;
    int length = static_cast<int>(m_candidateLength);
    bool completedBefore = false;
    if (!MatchStep(static_cast<char16_t>(f), node, length, completedBefore, m_match)) {
        m_node = 0;
        if (fresh)
            return i + 1;
        if (GiveBackAtRepetition(m_match, node, length))
            return GiveBack(i, node, length);
        return Restart(i);
    }
    if (fresh) {
        StartCandidate(i, lineBefore);
        m_lineStartCandidate = lineStart;
    }
    if (!lineStart)
        TrackBreak(f, lineBefore);
    m_candidateLength = static_cast<size_t>(length);
    m_node = node;
    if (m_table[node].kind == PN_END)
        return CompletePattern(i, completedBefore);
    if (m_candidateLength >= kLongestCandidate)
        return Restart(i);
    return i + 1;
}

template <class Char>
size_t LineScanner<Char>::GiveBack(size_t i, int node, int length)
{
    // Character i was refused; the repetition keeps `length` characters of
    // the candidate, and the next one is offered again to `node`.
    m_node = node;
    if (length == 0) {
        RewindTo(m_candidateIndex, i);
        m_candidateLength = 0;
        m_candidateEndsInBreak = false;
        m_resume = true;
        return m_candidateIndex;
    }
    const size_t resume = m_candidateIndex + static_cast<size_t>(length);
    RewindTo(resume - 1, i);
    m_candidateLength = static_cast<size_t>(length);
    m_candidateEndsInBreak =
        IsBreak(m_window[resume - 1]) && !(m_lineStartCandidate && resume - 1 == m_candidateIndex);
    return resume;
}

template <class Char>
size_t LineScanner<Char>::CompletePattern(size_t i, bool completedBefore)
{
    // A match completed by passing over nodes does not hold the character
    // that showed it complete: that one is examined again.
    const bool stepBack = completedBefore || (m_node > 0 && IsRepetitionSign(m_table[m_node - 1].kind));
    if (stepBack && i == m_candidateIndex) {
        ClearCandidate();
        return i + 1;
    }
    size_t last = i;
    if (stepBack) {
        RewindTo(i - 1, i);
        --m_candidateLength;
        last = i - 1;
    }
    return Complete(last, m_candidateLength - (m_lineStartCandidate ? 1 : 0), stepBack ? i : i + 1);
}

template <class Char>
void LineScanner<Char>::StartCandidate(size_t i, std::int64_t lineBefore)
{
    m_candidateIndex = i;
    m_candidateOffset = OffsetOf(i);
    m_candidateBefore = i > 0 ? m_window[i - 1] : m_beforeWindow;
    m_candidateState = m_ls;
    m_candidateLineBefore = lineBefore;
}

template <class Char>
void LineScanner<Char>::TrackBreak(Char f, std::int64_t lineBefore)
{
    // A match that ends with line breaks ends the line before the first of
    // them.
    const bool isBreak = IsBreak(f);
    if (isBreak && !m_candidateEndsInBreak)
        m_breakRunLine = lineBefore;
    m_candidateEndsInBreak = isBreak;
}

template <class Char>
bool LineScanner<Char>::WordBefore(size_t i) const
{
    return IsWordChar(i > 0 ? m_window[i - 1] : m_beforeWindow, true);
}

template <class Char>
size_t LineScanner<Char>::Restart(size_t current)
{
    // Go on one character after the candidate's start, as it was there.
    RewindTo(m_candidateIndex, current);
    const size_t next = m_candidateIndex + 1;
    ClearCandidate();
    return next;
}

template <class Char>
void LineScanner<Char>::RewindTo(size_t q, size_t current)
{
    // Makes the line what it was after the bookkeeping of window index q
    // (the candidate's first character or one after it), undoing that of
    // the characters up to `current`.
    if (current <= q)
        return;
    const size_t count = current - q;
    const bool breaks = std::any_of(m_window.begin() + static_cast<std::ptrdiff_t>(q + 1),
                                    m_window.begin() + static_cast<std::ptrdiff_t>(current + 1),
                                    [](Char c) { return IsBreak(c); });
    if (!breaks && static_cast<size_t>(m_ls.length) >= count) {
        m_ls.length -= static_cast<int>(count);
        m_ls.previous = m_window[q];
        return;
    }
    // Line ends (or an overlong line's restart) lie between: count again
    // from the candidate's start.
    m_ls = m_candidateState;
    for (size_t j = m_candidateIndex + 1; j <= q; ++j)
        Bookkeep(j);
}

template <class Char>
void LineScanner<Char>::ClearCandidate()
{
    m_candidateLength = 0;
    m_node = 0;
    m_resume = false;
    m_candidateEndsInBreak = false;
    m_lineStartCandidate = false;
}

template <class Char>
size_t LineScanner<Char>::Complete(size_t last, size_t length, size_t next)
{
    // The match's characters end at window index `last`; line breaks at its
    // end are taken off it and off the line.
    size_t breaks = 0;
    while (breaks < length && IsBreak(m_window[last - breaks]))
        ++breaks;
    if (m_options.wholeWord && breaks == 0 && last + 1 < m_window.size() &&
        IsWordChar(m_window[last + 1], sizeof(Char) == 1)) {
        ClearCandidate();
        return next;
    }
    const int matchLength = static_cast<int>(length - breaks);
    m_ls.length = std::max(0, m_ls.length - static_cast<int>(breaks));
    const int start = std::max(0, m_ls.length - matchLength);
    if (!m_headerPosted && Normal()) {
        m_output.Header(kScanStyleMatches);
        m_headerPosted = true;
    }
    ++m_matches;
    m_positions.push_back(start);
    m_positions.push_back(start + matchLength);
    if (breaks > 0) {
        // The match ended the line.
        if (Normal())
            ReportMatchLine(m_breakRunLine);
        m_positions.clear();
        m_lineHasMatch = false;
        m_ls.length = 0;
        m_ls.startOffset = OffsetOf(last + 1);
    } else {
        m_lineHasMatch = true;
    }
    ClearCandidate();
    return next;
}

template <class Char>
void LineScanner<Char>::Append(Char c, size_t index)
{
    if (m_ls.length == 0)
        m_ls.startOffset = OffsetOf(index);
    m_line[m_ls.length++] = c;
    if (m_ls.length >= kLineWrap)
        m_ls.length = 0;  // an overlong line keeps only its last piece
}

template <class Char>
void LineScanner<Char>::AppendRun(size_t from, size_t to)
{
    const size_t count = to - from;
    const size_t total = static_cast<size_t>(m_ls.length) + count;
    if (total < static_cast<size_t>(kLineWrap)) {
        if (m_ls.length == 0 && count > 0)
            m_ls.startOffset = OffsetOf(from);
        std::copy(m_window.begin() + from, m_window.begin() + to, m_line.begin() + m_ls.length);
        m_ls.length = static_cast<int>(total);
        return;
    }
    const size_t kept = total % kLineWrap;
    std::copy(m_window.begin() + (to - kept), m_window.begin() + to, m_line.begin());
    m_ls.length = static_cast<int>(kept);
    if (kept > 0)
        m_ls.startOffset = OffsetOf(to - kept);
}

template <class Char>
void LineScanner<Char>::EndLine(size_t next)
{
    if (m_lineHasMatch) {
        if (Normal())
            ReportMatchLine(m_ls.number);
        m_lineHasMatch = false;
        m_positions.clear();
    } else if (m_options.nonMatchingLines) {
        ReportNonMatchingLine();
    }
    m_ls.length = 0;
    m_ls.startOffset = OffsetOf(next);
}

template <class Char>
wxString LineScanner<Char>::LineText(bool matchLine, std::vector<int>& positions) const
{
    if constexpr (sizeof(Char) == 2) {
        return FromUtf16(m_line.data(), static_cast<size_t>(m_ls.length));
    } else {
        const std::string bytes(reinterpret_cast<const char*>(m_line.data()), static_cast<size_t>(m_ls.length));
        // Text below 0x80 alone is not taken for UTF-8: it is decoded in the
        // file's encoding, which most often keeps it as it is, positions too.
        const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; });
        const bool utf8 = !ascii && IsLikelyUtf8Text(bytes.c_str());
        const std::int32_t encoding = utf8 ? kEncodingUtf8 : TextEncodingOf(bytes);
        if (ascii && KeepsAscii(encoding))
            return wxString(std::wstring(bytes.begin(), bytes.end()));
        if (!matchLine)
            return DecodeLine(bytes, encoding);
        if (!utf8 || m_table != nullptr)
            return DecodeWithPositions(bytes, encoding, positions);
        // Highlights of a literal text go by the occurrences in the decoded
        // line.
        const wxString text = DecodeLine(bytes, kEncodingUtf8);
        positions.clear();
        if (m_options.matchCase)
            FindAllOccurrences(ToUtf16(text), ToUtf16(m_needleWide), positions);
        else
            FindAllOccurrences(ToUtf16(text.Lower()), ToUtf16(m_needleWide.Lower()), positions);
        return text;
    }
}

template <class Char>
std::int32_t LineScanner<Char>::TextEncodingOf(std::string_view bytes) const
{
    return m_options.textEncoding ? m_options.textEncoding(bytes.data(), bytes.size()) : m_options.encoding;
}

template <class Char>
void LineScanner<Char>::ReportMatchLine(std::int64_t lineNumber)
{
    const int style = m_options.documentText ? kScanStyleDocumentText : kScanStyleMatches;
    const std::int64_t number = m_options.documentText ? -1 : lineNumber;
    if constexpr (sizeof(Char) == 1) {
        // The common line, ASCII in an encoding that keeps it, is its own
        // text with its own positions: it goes on as its bytes.
        const std::string_view bytes(reinterpret_cast<const char*>(m_line.data()), static_cast<size_t>(m_ls.length));
        const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                       [](char b) { return static_cast<unsigned char>(b) - 1u < 0x7Fu; });
        if (ascii && KeepsAscii(TextEncodingOf(bytes)) &&
            m_output.AsciiLine(style, bytes, number, m_positions, m_ls.startOffset)) {
            m_positions.clear();
            return;
        }
    }
    m_output.Line(style, LineText(true, m_positions), number, m_positions, m_ls.startOffset);
    m_positions.clear();
}

template <class Char>
void LineScanner<Char>::ReportNonMatchingLine()
{
    if (!m_nonMatchingHeaderPosted) {
        m_output.Header(kScanStyleNonMatchingLines);
        m_nonMatchingHeaderPosted = true;
    }
    std::vector<int> none;
    const wxString text = LineText(false, none);
    if (m_options.documentText)
        m_output.Line(kScanStyleDocumentText, text, -1, none, m_ls.startOffset);
    else
        m_output.Line(kScanStyleNonMatchingLines, text, m_ls.number, none, m_ls.startOffset);
    ++m_nonMatchingLines;
}

template <class Char>
void LineScanner<Char>::EndOfFile(ScanTotals& totals)
{
    if (m_lineHasMatch) {
        if (Normal())
            ReportMatchLine(m_ls.number);
    } else if (m_options.nonMatchingLines) {
        ReportNonMatchingLine();
    }
    if (m_matches == 0 || m_options.nonMatchingLines) {
        if (m_options.listNonMatchingFiles)
            ++totals.filesFound;
        if (m_options.nonMatchingLines && m_nonMatchingLines > 0)
            m_output.Footer(kScanStyleNonMatchingLines, m_nonMatchingLines);
    } else {
        totals.hitsFound += m_matches;
        if (!m_options.listNonMatchingFiles) {
            m_output.Footer(kScanStyleMatches, m_matches);
            ++totals.filesFound;
        }
    }
    if (m_options.nonMatchingLines) {
        ++totals.filesFound;
        totals.noMatchLinesFound += m_nonMatchingLines;
    }
    totals.linesScanned += static_cast<std::uint64_t>(m_ls.number - 1);
}

// --- The quick way -----------------------------------------------------------
//
// Between a quiet state (no candidate open, no non-matching lines wanted;
// on a line with a match, up to its end) and the next place where the find text (or the
// literal characters that begin every match of the pattern, or else one of
// the characters with which the pattern's attempts can begin) occurs whole,
// stepping character by character changes nothing but the line count and
// the line buffer: every candidate that starts there fails within those
// characters and restarts one after where it began. Those stretches are done in bulk. Near the window's end the
// characters are stepped, so that a candidate open there carries over exactly.

template <class Char>
bool LineScanner<Char>::CanSkip() const
{
    return m_options.skipAhead && (m_needle.empty() ? m_firstCharFilter || !m_required.empty() : !m_needleHasBreak) &&
           m_candidateLength == 0 && m_node == 0 && !m_resume && !m_options.nonMatchingLines;
}

template <class Char>
size_t LineScanner<Char>::NextOf(Char value, size_t from, Found& cache)
{
    if (cache.from != kNone && cache.from <= from && from <= cache.at)
        return cache.at;
    size_t found = m_examineEnd;
    if constexpr (sizeof(Char) == 1) {
        const void* hit = std::memchr(m_window.data() + from, value, m_examineEnd - from);
        if (hit != nullptr)
            found = static_cast<size_t>(static_cast<const Char*>(hit) - m_window.data());
    } else {
        found = static_cast<size_t>(std::find(m_window.begin() + from, m_window.begin() + m_examineEnd, value) -
                                    m_window.begin());
    }
    cache = Found{from, found};
    return found;
}

template <class Char>
Char LineScanner<Char>::Unfolded(Char c) const
{
    const auto upper = static_cast<Char>(c & ~0x20);
    return !m_options.matchCase && InFoldRange(upper) ? upper : c;
}

template <class Char>
typename LineScanner<Char>::KeyPair LineScanner<Char>::KeysOf(const Text& text, size_t key) const
{
    KeyPair keys;
    if (text.empty())
        return keys;
    const auto byteAt = [&](size_t index) {
        return PairByte{index, static_cast<std::uint8_t>(text[index]), static_cast<std::uint8_t>(Unfolded(text[index]))};
    };
    keys.first = byteAt(key);
    keys.second = byteAt(SecondRarestCharIndex(text, key));
    return keys;
}

template <class Char>
size_t LineScanner<Char>::NextText(const Text& text, size_t key, const KeyPair& keys, size_t from, size_t limit,
                                   Found& cache, Found& upperCache)
{
    const auto matchesAt = [&](size_t start) {
        size_t k = 0;
        while (k < text.size() && Fold(m_window[start + k]) == text[k])
            ++k;
        return k == text.size();
    };
    if constexpr (sizeof(Char) == 1) {
        // `cache` holds the last answer: the same for any place from where
        // it was asked up to it.
        if (cache.from != kNone && cache.from <= from && from <= cache.at)
            return cache.at;
        size_t start = from;
        while ((start = FindBytePair(m_window.data(), start, limit, keys.first, keys.second)) < limit &&
               !matchesAt(start))
            ++start;
        cache = Found{from, start};
        return start;
    } else {
        const Char c = text[key];
        const Char upper = Unfolded(c);
        for (size_t at = from; at < limit;) {
            size_t hit = NextOf(c, at + key, cache);
            if (upper != c)
                hit = std::min(hit, NextOf(upper, at + key, upperCache));
            if (hit >= limit + key)
                return limit;
            const size_t start = hit - key;
            if (matchesAt(start))
                return start;
            at = start + 1;
        }
        return limit;
    }
}

template <class Char>
size_t LineScanner<Char>::LineOfNextRequired(size_t from, size_t limit)
{
    // The earliest hit of any way; where a way's key cannot start whole any
    // more, the lines from there on are stepped through.
    size_t until = limit;
    for (Required& required : m_required)
        until = std::min(until, NextRequiredHit(required, from, until));
    if (LineEndAt(from) >= until)
        return from;
    size_t lineBreak = until - 1;
    while (!IsBreak(m_window[lineBreak]))
        --lineBreak;
    return lineBreak;
}

template <class Char>
size_t LineScanner<Char>::NextRequiredHit(Required& required, size_t from, size_t limit)
{
    const size_t reach = required.key.size() - 1;
    const size_t end = m_examineEnd > reach ? m_examineEnd - reach : 0;
    for (size_t at = from; at < end;) {
        const size_t hit = NextText(required.key, required.keyIndex, required.keys, at, end, required.cache,
                                    required.upperCache);
        if (hit >= std::min(end, limit) || LineMayHoldOtherRequired(hit, required.others))
            return hit;
        // The hit's line holds no match: on after the break that ends it.
        at = LineEndAt(hit) + 1;
    }
    return end;
}

template <class Char>
size_t LineScanner<Char>::LineEndAt(size_t from)
{
    return std::min(NextOf(static_cast<Char>(kCR), from, m_crCache), NextOf(static_cast<Char>(kLF), from, m_lfCache));
}

template <class Char>
bool LineScanner<Char>::LineMayHoldOtherRequired(size_t hit, const std::vector<Text>& others)
{
    if (others.empty())
        return true;
    const size_t lineEnd = LineEndAt(hit);
    size_t lineStart = hit;
    while (lineStart > 0 && !IsBreak(m_window[lineStart - 1]))
        --lineStart;
    // A line that the window does not hold whole is not judged.
    if (lineEnd >= m_examineEnd || (lineStart == 0 && !IsBreak(m_beforeWindow)))
        return true;
    const auto line = m_window.begin();
    return std::all_of(others.begin(), others.end(), [&](const Text& run) {
        if constexpr (sizeof(Char) == 1) {
            // Bytes compared as they are: the library's search.
            if (m_options.matchCase)
                return ::memmem(m_window.data() + lineStart, lineEnd - lineStart, run.data(), run.size()) != nullptr;
        }
        return std::search(line + static_cast<std::ptrdiff_t>(lineStart), line + static_cast<std::ptrdiff_t>(lineEnd),
                           run.begin(), run.end(), [this](Char a, Char b) { return Fold(a) == b; }) !=
               line + static_cast<std::ptrdiff_t>(lineEnd);
    });
}

template <class Char>
size_t LineScanner<Char>::NextCandidate(size_t from, size_t limit)
{
    if (!m_required.empty())
        from = LineOfNextRequired(from, limit);
    if (m_needle.empty()) {
        size_t at = from;
        while (m_firstCharFilter && at < limit && (m_window[at] > 0xFF || !m_firstChars[m_window[at]]))
            ++at;
        return at;
    }
    return NextText(m_needle, m_needleKey, m_needleKeys, from, limit, m_firstCache, m_firstUpperCache);
}

template <class Char>
void LineScanner<Char>::SkipQuietly(size_t from, size_t to)
{
    size_t lineFrom = from;
    bool ended = false;
    if (NextOf(static_cast<Char>(kCR), from, m_crCache) >= to) {
        // Line feeds alone, counted in bulk: each ends a line, but one right
        // after a CR that ended the text before.
        const auto first = m_window.begin() + static_cast<std::ptrdiff_t>(from);
        const auto last = m_window.begin() + static_cast<std::ptrdiff_t>(to);
        std::int64_t feeds = 0;
        if constexpr (sizeof(Char) == 1)
            feeds = static_cast<std::int64_t>(CountByte(m_window.data() + from, to - from, static_cast<std::uint8_t>(kLF)));
        else
            feeds = std::count(first, last, static_cast<Char>(kLF));
        if (feeds > 0) {
            m_ls.number += feeds - (*first == kLF && m_ls.previous == kCR ? 1 : 0);
            ended = true;
            const auto lastFeed = std::find(std::make_reverse_iterator(last), std::make_reverse_iterator(first),
                                            static_cast<Char>(kLF));
            lineFrom = static_cast<size_t>(lastFeed.base() - m_window.begin());
        }
    } else {
        for (size_t at = from; at < to;) {
            const size_t cr = NextOf(static_cast<Char>(kCR), at, m_crCache);
            const size_t lf = NextOf(static_cast<Char>(kLF), at, m_lfCache);
            const size_t q = std::min(cr, lf);
            if (q >= to)
                break;
            const Char previous = q > from ? m_window[q - 1] : m_ls.previous;
            if (m_window[q] == kCR)
                CountCarriageReturn(q, previous);
            else if (previous != kCR)
                ++m_ls.number;
            ended = true;
            lineFrom = q + 1;
            at = q + 1;
        }
    }
    if (ended) {
        m_ls.length = 0;
        m_ls.startOffset = OffsetOf(lineFrom);
    }
    AppendRun(lineFrom, to);
    m_ls.previous = m_window[to - 1];
}

template class LineScanner<std::uint8_t>;
template class LineScanner<char16_t>;

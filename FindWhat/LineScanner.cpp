#include "FindWhat/LineScanner.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "FindWhat/FileEncodingDetection.h"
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

}  // namespace

template <class Char>
LineScanner<Char>::LineScanner(ScanWindowSource<Char>& source, ScanOutput& output, const ScanOptions& options)
    : m_source(source), m_output(output), m_options(options), m_line(kLineCapacity)
{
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
    m_needleHasBreak = std::any_of(m_needle.begin(), m_needle.end(), [](Char c) { return IsBreak(c); });
    while (m_needleBreaks < m_needle.size() && IsBreak(m_needle[m_needle.size() - 1 - m_needleBreaks]))
        ++m_needleBreaks;
    if (m_needle.empty() || m_output.IsStopped())
        return 0;

    std::int64_t start = 0;
    size_t begin = 0;
    bool carried = false;
    for (;;) {
        bool last = false;
        if (!m_source.ReadWindow(start, m_window, m_offsets, last))
            break;
        m_windowStart = start;
        const size_t n = m_window.size();
        m_examineEnd = n;
        if constexpr (sizeof(Char) == 2) {
            // The character after a CR is always in the same window: the last
            // character waits for the next window.
            if (!last) {
                m_examineEnd = n - 1;
                if (m_examineEnd > 0 && (m_window[m_examineEnd] & 0xFC00) == 0xDC00)
                    --m_examineEnd;
            }
            if (!carried && n > 0 && (m_window[0] == 0xFFFE || (start == 0 && m_window[0] == 0xFEFF)))
                begin = 1;
        }
        m_beforeWindow = carried ? m_candidateChar : m_previous;
        if (carried && begin >= m_examineEnd) {
            // A candidate longer than a window: give it up.
            RestoreCandidateStart();
            ClearCandidate();
            begin = 0;
        }
        if (!ExamineWindow(begin))
            return 0;
        if (last || m_examineEnd == 0)
            break;
        carried = m_candidateLength > 0;
        if (carried) {
            start = m_candidateNext;
            begin = m_candidateLength - 1;
            m_candidateIndex = -1;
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
    if (m_output.IsStopped())
        return false;
    const size_t limit = m_examineEnd >= m_needle.size() ? m_examineEnd - (m_needle.size() - 1) : 0;
    for (size_t i = begin; i < m_examineEnd;) {
        if (CanSkip() && i < limit) {
            const size_t next = NextCandidate(i, limit);
            if (next > i) {
                SkipQuietly(i, next);
                i = next;
                if (i >= m_examineEnd)
                    break;
            }
        }
        if ((++m_sinceStopCheck & 0xFFF) == 0 && m_output.IsStopped())
            return false;
        i = ExamineChar(i);
    }
    return true;
}

template <class Char>
void LineScanner<Char>::CountCarriageReturn(size_t i, Char previous)
{
    const bool nextIsLF = i + 1 < m_window.size() && m_window[i + 1] == kLF;
    if (previous == kCR && nextIsLF) {
        if (m_loneCRs < m_crlfs)
            ++m_lineNumber;
    } else if (previous != kCR && nextIsLF) {
        ++m_crlfs;
        if (m_loneCRs <= m_crlfs)
            ++m_lineNumber;
    } else {
        ++m_loneCRs;
        if (m_crlfs <= m_loneCRs)
            ++m_lineNumber;
    }
}

template <class Char>
size_t LineScanner<Char>::ExamineChar(size_t i)
{
    const Char c = m_window[i];
    const Char f = Fold(c);
    const std::int64_t lineBefore = m_lineNumber;
    if (f == kCR) {
        if (m_candidateLength > 0)
            Append(c, i);
        else
            EndLine(i + 1);
        CountCarriageReturn(i, m_previous);
    } else if (f == kLF) {
        // The line is reported under its own number, before the LF counts.
        if (m_candidateLength > 0)
            Append(c, i);
        else if (!m_options.nonMatchingLines || m_previous != kCR)
            EndLine(i + 1);
        if (m_previous != kCR || i == 0)
            ++m_lineNumber;
    } else {
        Append(c, i);
    }
    m_previous = c;

    if (f != m_needle[m_candidateLength])
        return m_candidateLength > 0 ? Restart() : i + 1;
    if (m_candidateLength == 0) {
        const Char before = i > 0 ? m_window[i - 1] : m_beforeWindow;
        if (m_options.wholeWord && IsWordChar(before, true))
            return i + 1;
        m_candidateIndex = static_cast<std::int64_t>(i);
        m_candidateLine = m_lineNumber;
        m_candidateLineLength = m_lineLength;
        m_candidateLineStart = m_lineStartOffset;
        m_candidateLoneCRs = m_loneCRs;
        m_candidateCrlfs = m_crlfs;
        m_candidateChar = c;
        m_candidateNext = OffsetOf(i + 1);
    }
    const bool isBreak = IsBreak(f);
    if (isBreak && !m_candidateEndsInBreak)
        m_breakRunLine = lineBefore;
    m_candidateEndsInBreak = isBreak;
    ++m_candidateLength;
    if (m_candidateLength == m_needle.size())
        return Complete(i);
    if (m_candidateLength >= kLongestCandidate)
        return Restart();
    return i + 1;
}

template <class Char>
size_t LineScanner<Char>::Restart()
{
    // Go on one character after the candidate's start, as it was there.
    RestoreCandidateStart();
    const size_t next = static_cast<size_t>(m_candidateIndex + 1);
    ClearCandidate();
    return next;
}

template <class Char>
void LineScanner<Char>::RestoreCandidateStart()
{
    // The characters after the candidate's first are examined again: the
    // line ends among them must not count twice, and the line holds what it
    // held after the first (also when it outgrew the buffer since).
    m_lineLength = m_candidateLineLength;
    m_lineStartOffset = m_candidateLineStart;
    m_lineNumber = m_candidateLine;
    m_loneCRs = m_candidateLoneCRs;
    m_crlfs = m_candidateCrlfs;
    m_previous = m_candidateChar;
}

template <class Char>
void LineScanner<Char>::ClearCandidate()
{
    m_candidateLength = 0;
    m_candidateEndsInBreak = false;
}

template <class Char>
size_t LineScanner<Char>::Complete(size_t i)
{
    if (m_options.wholeWord && i + 1 < m_window.size() && IsWordChar(m_window[i + 1], sizeof(Char) == 1)) {
        ClearCandidate();
        return i + 1;
    }
    const int length = static_cast<int>(m_candidateLength - m_needleBreaks);
    m_lineLength = std::max(0, m_lineLength - static_cast<int>(m_needleBreaks));
    const int start = std::max(0, m_lineLength - length);
    if (!m_headerPosted && Normal()) {
        m_output.Header(kScanStyleMatches);
        m_headerPosted = true;
    }
    ++m_matches;
    m_positions.push_back(start);
    m_positions.push_back(start + length);
    if (m_needleBreaks > 0) {
        // The match ended the line.
        if (Normal())
            ReportMatchLine(m_breakRunLine);
        m_positions.clear();
        m_lineHasMatch = false;
        m_lineLength = 0;
        m_lineStartOffset = OffsetOf(i + 1);
    } else {
        m_lineHasMatch = true;
    }
    ClearCandidate();
    return i + 1;
}

template <class Char>
void LineScanner<Char>::Append(Char c, size_t index)
{
    if (m_lineLength == 0)
        m_lineStartOffset = OffsetOf(index);
    m_line[m_lineLength++] = c;
    if (m_lineLength >= kLineWrap)
        m_lineLength = 0;  // an overlong line keeps only its last piece
}

template <class Char>
void LineScanner<Char>::AppendRun(size_t from, size_t to)
{
    const size_t count = to - from;
    const size_t total = static_cast<size_t>(m_lineLength) + count;
    if (total < static_cast<size_t>(kLineWrap)) {
        if (m_lineLength == 0 && count > 0)
            m_lineStartOffset = OffsetOf(from);
        std::copy(m_window.begin() + from, m_window.begin() + to, m_line.begin() + m_lineLength);
        m_lineLength = static_cast<int>(total);
        return;
    }
    const size_t kept = total % kLineWrap;
    std::copy(m_window.begin() + (to - kept), m_window.begin() + to, m_line.begin());
    m_lineLength = static_cast<int>(kept);
    if (kept > 0)
        m_lineStartOffset = OffsetOf(to - kept);
}

template <class Char>
void LineScanner<Char>::EndLine(size_t next)
{
    if (m_lineHasMatch) {
        if (Normal())
            ReportMatchLine(m_lineNumber);
        m_lineHasMatch = false;
        m_positions.clear();
    } else if (m_options.nonMatchingLines) {
        ReportNonMatchingLine();
    }
    m_lineLength = 0;
    m_lineStartOffset = OffsetOf(next);
}

template <class Char>
wxString LineScanner<Char>::LineText(bool matchLine, std::vector<int>& positions) const
{
    if constexpr (sizeof(Char) == 2) {
        return FromUtf16(m_line.data(), static_cast<size_t>(m_lineLength));
    } else {
        const std::string bytes(reinterpret_cast<const char*>(m_line.data()), static_cast<size_t>(m_lineLength));
        if (!IsLikelyUtf8Text(bytes.c_str()))
            return ConvertCStringToWide(bytes.c_str(), m_options.encoding);
        const wxString text = ConvertCStringToWide(bytes.c_str(), kEncodingUtf8);
        if (matchLine) {
            // Highlights go by characters of the decoded line.
            positions.clear();
            if (m_options.matchCase)
                FindAllOccurrences(ToUtf16(text), ToUtf16(m_needleWide), positions);
            else
                FindAllOccurrences(ToUtf16(text.Lower()), ToUtf16(m_needleWide.Lower()), positions);
        }
        return text;
    }
}

template <class Char>
void LineScanner<Char>::ReportMatchLine(std::int64_t lineNumber)
{
    const wxString text = LineText(true, m_positions);
    if (m_options.documentText)
        m_output.Line(kScanStyleDocumentText, text, -1, m_positions, m_lineStartOffset);
    else
        m_output.Line(kScanStyleMatches, text, lineNumber, m_positions, m_lineStartOffset);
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
        m_output.Line(kScanStyleDocumentText, text, -1, none, m_lineStartOffset);
    else
        m_output.Line(kScanStyleNonMatchingLines, text, m_lineNumber, none, m_lineStartOffset);
    ++m_nonMatchingLines;
}

template <class Char>
void LineScanner<Char>::EndOfFile(ScanTotals& totals)
{
    if (m_lineHasMatch) {
        if (Normal())
            ReportMatchLine(m_lineNumber);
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
    totals.linesScanned += static_cast<std::uint64_t>(m_lineNumber - 1);
}

// --- The quick way -----------------------------------------------------------
//
// Between a quiet state (no candidate open, no match on the current line, no
// non-matching lines wanted) and the next place where the find text occurs
// whole, stepping character by character changes nothing but the line count
// and the line buffer: every candidate that starts there fails and restarts
// where it began. Those stretches are done in bulk. Near the window's end the
// characters are stepped, so that a candidate open there carries over exactly.

template <class Char>
bool LineScanner<Char>::CanSkip() const
{
    return m_options.skipAhead && m_candidateLength == 0 && !m_lineHasMatch && !m_options.nonMatchingLines &&
           !m_needleHasBreak;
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
size_t LineScanner<Char>::NextCandidate(size_t from, size_t limit)
{
    const Char first = m_needle[0];
    const bool hasUpper = !m_options.matchCase && InFoldRange(static_cast<Char>(first & ~0x20)) &&
                          static_cast<Char>(first & ~0x20) != first;
    for (size_t at = from; at < limit;) {
        size_t hit = NextOf(first, at, m_firstCache);
        if (hasUpper)
            hit = std::min(hit, NextOf(static_cast<Char>(first & ~0x20), at, m_firstUpperCache));
        if (hit >= limit)
            return limit;
        size_t k = 1;
        while (k < m_needle.size() && Fold(m_window[hit + k]) == m_needle[k])
            ++k;
        if (k == m_needle.size())
            return hit;
        at = hit + 1;
    }
    return limit;
}

template <class Char>
void LineScanner<Char>::SkipQuietly(size_t from, size_t to)
{
    size_t lineFrom = from;
    bool ended = false;
    for (size_t at = from; at < to;) {
        const size_t cr = NextOf(static_cast<Char>(kCR), at, m_crCache);
        const size_t lf = NextOf(static_cast<Char>(kLF), at, m_lfCache);
        const size_t q = std::min(cr, lf);
        if (q >= to)
            break;
        const Char previous = q > from ? m_window[q - 1] : m_previous;
        if (m_window[q] == kCR)
            CountCarriageReturn(q, previous);
        else if (previous != kCR || q == 0)
            ++m_lineNumber;
        ended = true;
        lineFrom = q + 1;
        at = q + 1;
    }
    if (ended) {
        m_lineLength = 0;
        m_lineStartOffset = OffsetOf(lineFrom);
    }
    AppendRun(lineFrom, to);
    m_previous = m_window[to - 1];
}

template class LineScanner<std::uint8_t>;
template class LineScanner<char16_t>;

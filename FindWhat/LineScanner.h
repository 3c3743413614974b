#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ScanOutput.h"
#include "FindWhat/ScanWindowSource.h"

// The options of one content scan.
struct ScanOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool nonMatchingLines = false;      // report the lines without a match
    bool listNonMatchingFiles = false;  // count files without a match, report no lines
    bool documentText = false;          // the file is a document's text: lines carry no numbers
    std::int32_t encoding = 0;          // byte scans: the file's encoding, for reported lines
    // Jump over text that cannot hold a match instead of stepping through it
    // character by character; off only to compare both ways in tests.
    bool skipAhead = true;
};

// What one scan adds to the search's counters.
struct ScanTotals {
    std::uint64_t filesFound = 0;
    std::uint64_t hitsFound = 0;
    std::uint64_t noMatchLinesFound = 0;
    std::uint64_t linesScanned = 0;
};

// The streaming line scanner of find in files: reads a file window by
// window, assembles its lines, counts line ends (CR LF, LF and lone CR, by
// whichever ending the file mostly uses), matches the find text character by
// character and reports each line that holds a match when it ends, with the
// positions of its matches. `Char` is a byte (files in a byte encoding,
// searched as raw bytes) or a UTF-16 unit (decoded UTF-16 and UTF-32 files).
template <class Char>
class LineScanner {
public:
    using Text = std::basic_string<Char>;

    LineScanner(ScanWindowSource<Char>& source, ScanOutput& output, const ScanOptions& options);

    // Scans the whole file for the literal `findText` (in the file's units;
    // `findTextWide` is the same text as typed, used to place the highlights
    // of decoded lines). Returns the number of matches; 0 when stopped, with
    // `totals` then untouched.
    std::uint64_t ScanLiteral(const Text& findText, const wxString& findTextWide, ScanTotals& totals);

private:
    static constexpr int kLineCapacity = 64000;
    static constexpr int kLineWrap = 63999;
    static constexpr size_t kLongestCandidate = 59999;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    bool Normal() const { return !m_options.nonMatchingLines && !m_options.listNonMatchingFiles; }
    Char Fold(Char c) const;
    std::int64_t OffsetOf(size_t index) const;

    bool ExamineWindow(size_t begin);
    size_t ExamineChar(size_t i);
    void CountCarriageReturn(size_t i, Char previous);
    size_t Restart();
    size_t Complete(size_t i);
    void RestoreCandidateStart();
    void ClearCandidate();

    void Append(Char c, size_t index);
    void AppendRun(size_t from, size_t to);
    // Ends the current line; the next one starts at window index `next`.
    void EndLine(size_t next);
    void EndOfFile(ScanTotals& totals);
    void ReportMatchLine(std::int64_t lineNumber);
    void ReportNonMatchingLine();
    wxString LineText(bool matchLine, std::vector<int>& positions) const;

    // The quick way over text that holds no match.
    bool CanSkip() const;
    size_t NextCandidate(size_t from, size_t limit);
    // The last search for one character value in the window: from where, and
    // what it found (the examined end when nothing).
    struct Found {
        size_t from = kNone;
        size_t at = 0;
    };
    size_t NextOf(Char value, size_t from, Found& cache);
    void SkipQuietly(size_t from, size_t to);

    ScanWindowSource<Char>& m_source;
    ScanOutput& m_output;
    ScanOptions m_options;
    Text m_needle;
    wxString m_needleWide;
    size_t m_needleBreaks = 0;  // line-break characters at the needle's end
    bool m_needleHasBreak = false;

    std::vector<Char> m_window;
    std::vector<std::int32_t> m_offsets;
    std::int64_t m_windowStart = 0;
    size_t m_examineEnd = 0;
    Char m_beforeWindow = ' ';
    Found m_crCache, m_lfCache, m_firstCache, m_firstUpperCache;
    unsigned m_sinceStopCheck = 0;
    bool m_stopped = false;

    std::vector<Char> m_line;
    int m_lineLength = 0;
    std::int64_t m_lineStartOffset = 0;
    std::int64_t m_lineNumber = 1;
    std::int64_t m_loneCRs = 0;
    std::int64_t m_crlfs = 0;
    Char m_previous = ' ';

    size_t m_candidateLength = 0;
    std::int64_t m_candidateLine = 0;
    int m_candidateLineLength = 0;
    std::int64_t m_candidateLineStart = 0;
    std::int64_t m_candidateLoneCRs = 0;
    std::int64_t m_candidateCrlfs = 0;
    Char m_candidateChar = 0;
    std::int64_t m_candidateIndex = 0;  // -1: the candidate began in an earlier window
    std::int64_t m_candidateNext = 0;   // byte offset of the unit after its first one
    std::int64_t m_breakRunLine = 0;
    bool m_candidateEndsInBreak = false;

    bool m_lineHasMatch = false;
    std::vector<int> m_positions;
    std::uint64_t m_matches = 0;
    std::uint64_t m_nonMatchingLines = 0;
    bool m_headerPosted = false;
    bool m_nonMatchingHeaderPosted = false;
};

extern template class LineScanner<std::uint8_t>;
extern template class LineScanner<char16_t>;

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ScanOutput.h"
#include "FindWhat/ScanWindowSource.h"
#include "search/BytePairSearch.h"
#include "search/TextMatch.h"

// The options of one content scan.
struct ScanOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool nonMatchingLines = false;      // report the lines without a match
    bool listNonMatchingFiles = false;  // count files without a match, report no lines
    bool documentText = false;          // the file is a document's text: lines carry no numbers
    std::int32_t encoding = 0;          // byte scans: the file's encoding, for reported lines
    // When set, asked in place of `encoding` with the bytes of each line that
    // is decoded in the file's encoding (it may tell that encoding only then).
    std::function<std::int32_t(const char* bytes, size_t length)> textEncoding;
    // Jump over text that cannot hold a match instead of stepping through it
    // character by character; off only to compare both ways in tests.
    bool skipAhead = true;
};

// The storage of a line scanner: kept from file to file by whoever scans many
// files, so that a scan allocates and clears no window or line buffer of its
// own.
template <class Char>
struct LineScanBuffers {
    std::vector<Char> window;  // where windows the file does not hold are read
    std::vector<std::int32_t> offsets;
    std::vector<Char> line;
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
// The find text is literal, or a pattern of the editor or Unix syntax
// compiled for the own pattern engine.
template <class Char>
class LineScanner {
public:
    using Text = std::basic_string<Char>;

    // Without `buffers` the scanner has storage of its own.
    LineScanner(ScanWindowSource<Char>& source, ScanOutput& output, const ScanOptions& options,
                LineScanBuffers<Char>* buffers = nullptr);

    // Scans the whole file for the literal `findText` (in the file's units;
    // `findTextWide` is the same text as typed, used to place the highlights
    // of decoded lines). Returns the number of matches; 0 when stopped, with
    // `totals` then untouched.
    std::uint64_t ScanLiteral(const Text& findText, const wxString& findTextWide, ScanTotals& totals);

    // Scans the whole file for the compiled pattern `table` of `tableSize`
    // nodes (compiled with the scan's case rule), feeding every character to
    // the pattern stepper; the table's per-node counters are used. Returns as
    // ScanLiteral does.
    std::uint64_t ScanPattern(PatternNode* table, int tableSize, ScanTotals& totals);

private:
    static constexpr int kLineCapacity = 64000;
    static constexpr int kLineWrap = 63999;
    static constexpr size_t kLongestCandidate = 59999;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // The characters stepped through before asking which characters can
    // begin a pattern's match: short files do without.
    static constexpr unsigned kFirstCharsWorthIt = 1024;

    // What the line bookkeeping has made of the characters examined so far.
    struct LineState {
        int length = 0;                // characters in the line buffer
        std::int64_t startOffset = 0;  // byte offset of the buffer's first character
        std::int64_t number = 1;
        std::int64_t loneCRs = 0;
        std::int64_t crlfs = 0;
        Char previous = ' ';
    };

    bool Normal() const { return !m_options.nonMatchingLines && !m_options.listNonMatchingFiles; }
    Char Fold(Char c) const;
    std::int64_t OffsetOf(size_t index) const;

    std::uint64_t Run(ScanTotals& totals);
    bool ExamineWindow(size_t begin);
    bool FinishAtEnd();
    size_t ExamineChar(size_t i);
    void Bookkeep(size_t i);
    void CountCarriageReturn(size_t i, Char previous);
    size_t StepLiteral(size_t i, Char f, std::int64_t lineBefore);
    size_t StepPattern(size_t i, Char f, std::int64_t lineBefore);
    size_t GiveBack(size_t i, int node, int length);
    size_t CompletePattern(size_t i, bool completedBefore);
    void StartCandidate(size_t i, std::int64_t lineBefore);
    void TrackBreak(Char f, std::int64_t lineBefore);
    bool WordBefore(size_t i) const;
    size_t Restart(size_t current);
    void RewindTo(size_t q, size_t current);
    size_t Complete(size_t last, size_t length, size_t next);
    void ClearCandidate();

    void Append(Char c, size_t index);
    void AppendRun(size_t from, size_t to);
    // Ends the current line; the next one starts at window index `next`.
    void EndLine(size_t next);
    void EndOfFile(ScanTotals& totals);
    void ReportMatchLine(std::int64_t lineNumber);
    void ReportNonMatchingLine();
    wxString LineText(bool matchLine, std::vector<int>& positions) const;
    // The encoding in which a line of the file's bytes is decoded.
    std::int32_t TextEncodingOf(std::string_view bytes) const;

    // The quick way over text that holds no match.
    bool CanSkip() const;
    void FindFirstChars();
    size_t NextCandidate(size_t from, size_t limit);
    // The last search for one character value in the window: from where, and
    // what it found (the examined end when nothing).
    struct Found {
        size_t from = kNone;
        size_t at = 0;
    };
    size_t NextOf(Char value, size_t from, Found& cache);
    // The character that folds to the folded `c` besides itself, or `c`.
    Char Unfolded(Char c) const;
    // The two characters of a text that the quick way looks for together in
    // byte text: its rarest, and the rarest of the others.
    struct KeyPair {
        PairByte first;
        PairByte second;
    };
    KeyPair KeysOf(const Text& text, size_t key) const;
    // The first place in [from, limit) where the folded `text` starts whole,
    // looked for by its character at `key` (byte text: by its `keys`);
    // `limit` when none. The text must end before the examined end.
    size_t NextText(const Text& text, size_t key, const KeyPair& keys, size_t from, size_t limit, Found& cache,
                    Found& upperCache);
    struct Required;
    // Where the line that holds the next occurrence of the pattern's required
    // literals begins (at the line break before it, which a line start
    // takes); the last line begun before `limit` when none is in the window.
    size_t LineOfNextRequired(size_t from, size_t limit);
    // The next place from `from` on where `required`'s key starts in a line
    // that may hold its other runs; where the key can no longer start whole
    // in the window when none.
    size_t NextRequiredHit(Required& required, size_t from, size_t limit);
    // Whether the line that holds window index `hit` holds the `others` as
    // well, or is not in the window whole.
    bool LineMayHoldOtherRequired(size_t hit, const std::vector<Text>& others);
    // The first CR or LF from window index `from` on; the examined end when none.
    size_t LineEndAt(size_t from);
    Text Folded(const std::u16string& literals) const;
    void SkipQuietly(size_t from, size_t to);

    ScanWindowSource<Char>& m_source;
    ScanOutput& m_output;
    ScanOptions m_options;
    // The literal find text, or the literal characters that begin every
    // match of the pattern (what the quick way looks for).
    Text m_needle;
    size_t m_needleKey = 0;  // its rarest character, which the quick way looks for
    KeyPair m_needleKeys;
    wxString m_needleWide;
    bool m_needleHasBreak = false;

    // Literal characters that every match of the pattern holds, none of its
    // matches running over a line break, for each way through the pattern's
    // alternations: lines that hold none of them whole are passed over. Each
    // way's longest run is looked for; the line that holds it must hold the
    // way's other runs too.
    struct Required {
        Text key;
        size_t keyIndex = 0;  // its rarest character
        KeyPair keys;
        std::vector<Text> others;
        Found cache, upperCache;
    };
    std::vector<Required> m_required;

    // The pattern, when the find text is one.
    PatternNode* m_table = nullptr;
    int m_tableNodes = 0;  // up to its end node
    TextMatch m_match;
    bool m_lineStartPattern = false;  // the pattern begins with a line start
    // A pattern without leading literals: which characters up to 0xFF can
    // begin an attempt, and whether the quick way looks for them.
    std::array<bool, 0x100> m_firstChars{};
    bool m_wantFirstChars = false;
    bool m_firstCharFilter = false;
    int m_node = 0;                   // where the stepper takes the next character
    // After a repetition gave back every character of the candidate, its
    // first character is offered again to the node after the repetition
    // (`m_node`); its line bookkeeping is already done.
    bool m_resume = false;

    std::unique_ptr<LineScanBuffers<Char>> m_ownBuffers;
    std::vector<Char>& m_storage;
    std::span<const Char> m_window;  // the window being examined
    std::vector<std::int32_t>& m_offsets;
    std::int64_t m_windowStart = 0;
    size_t m_examineEnd = 0;
    Char m_beforeWindow = ' ';
    Found m_crCache, m_lfCache, m_firstCache, m_firstUpperCache;
    unsigned m_examined = 0;  // characters examined one by one (a stop check every 4096)

    std::vector<Char>& m_line;  // kLineCapacity characters
    LineState m_ls;

    size_t m_candidateLength = 0;
    size_t m_candidateIndex = 0;            // window index of its first character
    std::int64_t m_candidateOffset = 0;     // byte offset of its first character
    Char m_candidateBefore = ' ';           // the character before it
    LineState m_candidateState;             // after the bookkeeping of its first character
    std::int64_t m_candidateLineBefore = 0; // the line number before that bookkeeping
    bool m_lineStartCandidate = false;      // it began with the LF of a leading line start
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

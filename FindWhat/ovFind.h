#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "FindWhat/FindParams.h"

class FindLineSink;
class ovFile;

// One match: start and end (exclusive) in the searched data, in bytes for
// 8-bit text and in UTF-16 units for wide text.
class Selection {
public:
    Selection(int64_t start, int64_t end) : Start(start), End(end) {}
    virtual ~Selection() = default;
    int64_t Start;
    int64_t End;
};

// Searches one file for a Perl-syntax regular expression, line by line through
// a window that slides over the file. 8-bit files are searched as bytes; with
// the Unicode option the file is decoded to UTF-16 in its own encoding. A line
// longer than kLinePiece units is searched, and its matches reported, piece by
// piece, so that neither the window nor a reported line grows with it; a match
// that runs on beyond the end of a piece or a line is followed there, as far
// as the largest window allows. The first pass tells whether the file
// matches; with FindAll every matching (or non-matching) line goes to the line
// sink. A match too long for the window, or a line too complex for the
// engine, is left out and counted, and the search goes on.
class ovFind {
public:
    // The bits of the search's option word that change the search.
    static constexpr uint64_t ResultLines = FindOption::PerlOutputFlag;
    static constexpr uint64_t MatchCase = FindOption::MatchCase;
    static constexpr uint64_t RegularExpression = FindOption::RegularExpression;
    static constexpr uint64_t WholeWord = FindOption::WholeWord;
    static constexpr uint64_t ResultLinesToo = 0x20;
    static constexpr uint64_t Unicode = FindOption::Unicode;
    static constexpr uint64_t NoSubExpressions = 0x4000;
    static constexpr uint64_t FindAll = FindOption::FindAll;
    static constexpr uint64_t KeepSubExpressions = 0x8ull << 32;
    static constexpr uint64_t ListNonMatchingFiles = FindOption::ListNonMatchingFiles;
    static constexpr uint64_t NonMatchingLines = FindOption::NonMatchingLines;
    static constexpr uint64_t EntryListSearch = FindOption::EntryListSearch;

    // Results of Find().
    static constexpr int kMatchFound = 1;
    static constexpr int kEndOfFile = 4;
    static constexpr int kNonMatchingLineFound = 7;
    static constexpr int kFailed = -1;
    static constexpr int kNoFile = -101;

    // Codes in lastError after a failure.
    static constexpr int kErrorCompile = -200;
    static constexpr int kErrorRead = -300;
    static constexpr int kErrorStopped = -500;
    // A match runs on beyond the largest window: counted in tooLongMatches,
    // never a failure of Find().
    static constexpr int kErrorLineTooLong = -400;

    static constexpr size_t kInitialWindow = 20000;
    static constexpr int kMaxWindowGrowth = 12;
    // The most file bytes a window of decoded (UTF-16) text may take: the
    // decoding needs many times the bytes it reads, so a window of UTF-16 or
    // UTF-32 text stops growing long before the doublings run out, instead
    // of taking about a gigabyte.
    static constexpr int64_t kMaxDecodedWindowBytes = int64_t{16} << 20;
    // The units of a line searched and reported at a time (fewer when the
    // largest window is small).
    static constexpr int64_t kLinePiece = 65536;

    ovFind(const wxString& path, ovFile* file, int ownerValue, const wxArrayString& entryList);
    virtual ~ovFind();

    // The find text in the file's 8-bit encoding (narrow search) and as text
    // (wide search, and the text shown in output lines).
    void SetFindText(const std::string& bytes) { m_findText = bytes; }
    void SetFindTextW(const wxString& text) { m_findTextW = text; }
    void SetLineSink(FindLineSink* sink) { m_sink = sink; }
    void SetDocumentText(bool documentText) { m_documentText = documentText; }
    // Asked before each window of the file is read: when it says stop, Find
    // fails with kErrorStopped, so a stop ends even the search of a large file
    // within one window.
    void SetStopCheck(std::function<bool()> isStopped) { m_isStopped = std::move(isStopped); }

    // The search's option word, copied whole.
    void SetOptions(uint64_t options) { m_options = options; }
    uint64_t GetOptions() const { return m_options; }
    // Sets or clears one option bit; values other than the accepted bits are ignored.
    void SetOption(uint64_t option, bool on = true);
    void ClearOption(uint64_t option) { SetOption(option, false); }

    void ResetMatches();

    // Whether the find text compiles as an expression with these options, in
    // both the 8-bit (UTF-8) and the wide form a search may use.
    static bool CompilesAsExpression(const wxString& text, uint64_t options);

    // One search over the whole file: kMatchFound or kNonMatchingLineFound
    // (first-match mode), kEndOfFile, kFailed (see lastError) or kNoFile.
    int Find();

    // Off runs the expression over every line, also where a quick search for
    // its text shows that it cannot match; only to compare both ways in tests.
    void SetSkipAhead(bool on) { m_skipAhead = on; }

    // For tests of long lines: the window's first size and how often it may double.
    void SetWindowLimits(size_t initial, int maxGrowth)
    {
        m_initialWindow = initial;
        m_maxGrowth = maxGrowth;
    }

    int32_t matchCount = 0;
    int32_t nonMatchCount = 0;
    int32_t lastError = 0;
    // Over every Find() of this object: matches left out because they run on
    // beyond the largest window, and lines (or pieces) left out because
    // matching the expression there was too complex for the engine.
    int32_t tooLongMatches = 0;
    int32_t tooComplexLines = 0;

private:
    template <typename Traits>
    friend class FindRun;

    wxString m_path;
    ovFile* m_file;
    int m_ownerValue;
    wxArrayString m_entryList;
    FindLineSink* m_sink = nullptr;
    bool m_documentText = false;
    std::string m_findText;
    wxString m_findTextW;
    uint64_t m_options = 0;
    std::vector<Selection> m_selections;
    size_t m_initialWindow = kInitialWindow;
    int m_maxGrowth = kMaxWindowGrowth;
    bool m_skipAhead = true;
    std::function<bool()> m_isStopped;
};

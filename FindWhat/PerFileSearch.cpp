#include "FindWhat/PerFileSearch.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include <unistd.h>

#include <wx/stopwatch.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/DocResult.h"
#include "FindWhat/DocumentExtractor.h"
#include "FindWhat/FileLogFacts.h"
#include "FindWhat/FileScanOutcome.h"
#include "FindWhat/FindLineSink.h"
#include "FindWhat/FindParams.h"
#include "FindWhat/FindReporter.h"
#include "FindWhat/FindWhatLog.h"
#include "FindWhat/FormatOutputLine.h"
#include "FindWhat/OutputWindowMessage.h"
#include "FindWhat/ScanWindowSource.h"
#include "FindWhat/ovFWFilters.h"
#include "FindWhat/ovFile.h"
#include "FindWhat/ovFind.h"
#include "search/PathComponents.h"
#include "util/SystemHelpers.h"
#include "util/ovConverter/EncodingTable.h"
#include "platform/FileNameConversion.h"

namespace {

// The extension of the last name, in lower case.
wxString LowerExtension(const wxString& path)
{
    return qor::ExtensionOf(path).Lower();
}

bool IsWideEncoding(std::int32_t encoding)
{
    return encoding >= kEncodingUtf16LE && encoding <= kEncodingUtf32BE;
}

// Removes a file when it goes out of scope, on every way out of a search.
class TextFileRemoval {
public:
    explicit TextFileRemoval(const wxString& path) : m_path(path) {}
    ~TextFileRemoval()
    {
        if (!m_path.empty())
            ::unlink(platform::NativeName(m_path));
    }
    TextFileRemoval(const TextFileRemoval&) = delete;
    TextFileRemoval& operator=(const TextFileRemoval&) = delete;

private:
    wxString m_path;
};

// What a document's conversion ahead of its turn reports: the outcome keeps
// the notices for the file's turn, but the progress shown while the
// extractor runs reaches the main frame at once (the file's turn pulses the
// gauge).
class ConversionReporter : public FindReporter {
public:
    ConversionReporter(FindReporter& kept, FindReporter& live) : m_kept(kept), m_live(live) {}

    bool IsStopped() override { return m_kept.IsStopped(); }
    void PostStatus(std::int64_t value, const wxString& text) override { m_kept.PostStatus(value, text); }
    void PostNotice(std::int64_t code, const wxString& text) override
    {
        (code == NOTICE_EXTRACTING_WORD ? m_live : m_kept).PostNotice(code, text);
    }
    void PostProgressPulse() override {}

private:
    FindReporter& m_kept;
    FindReporter& m_live;
};

}  // namespace

PerFileSearch::PerFileSearch(FindParams& params, ovFWFilters& filters, FindWhatLog& log, DocumentExtractor& extractor,
                             FindReporter& reporter, FindLineSink& sink)
    : m_params(params), m_filters(filters), m_log(log), m_extractor(extractor), m_reporter(reporter), m_sink(sink)
{
}

PerFileSearch::ScanState::ScanState(const FindParams& searchParams, char escapeChar) : params(searchParams)
{
    if (params.MatchBuffer != nullptr)
        params.CompileLegacyPattern(escapeChar);
}

bool PerFileSearch::IsDocument(const wxString& path)
{
    const wxString extension = LowerExtension(path);
    return extension == L"doc" || extension == L"docx" || extension == L"pdf";
}

bool PerFileSearch::IsIncludedExtension(const wxString& path) const
{
    return m_included.Matches(LowerExtension(path));
}

bool PerFileSearch::IsIgnoredExtension(const wxString& path) const
{
    return m_ignored.Matches(LowerExtension(path));
}

bool PerFileSearch::SearchNamedFile(const wxString& path)
{
    if ((m_params.Options & FindOption::SkipHidden) != 0 && IsHiddenFile(path))
        return true;
    return IsIncludedExtension(path) ? SearchInFile(path) : true;
}

bool PerFileSearch::Accepts(const wxString& path) const
{
    return m_filters.IsAccepted(path) && !(m_remoteFolderTest && m_remoteFolderTest(path));
}

bool PerFileSearch::SearchInFile(const wxString& path)
{
    if (!Accepts(path))
        return true;
    wxString pathToSearch = path;
    bool documentText = false;
    int result = 0;
    const bool document = IsDocument(path);
    if (document)
        documentText = m_extractor.ExtractDocumentToText(path, pathToSearch, result);
    // A document's text file is its own and goes whatever the outcome; a
    // failed extraction has nothing to scan (its notice tells why).
    const TextFileRemoval removal(pathToSearch != path ? pathToSearch : wxString());
    const bool scanned = !document || documentText;

    const wxStopWatch clock;
    const bool logged = m_log.LogsFileSearches();
    if (logged)
        LogFileCall(path, pathToSearch);
    if (scanned && m_expressionCheckPending && !CheckExpression(pathToSearch))
        return false;
    m_reporter.PostStatus(STATUS_SEARCHING_PATH, path);

    const std::uint64_t options = m_params.Options;
    if (m_params.FindText.empty()) {
        if ((m_params.Options & FindOption::ListNonMatchingFiles) == 0)
            m_sink.OutputMatch(path, path, -1, wxArrayInt(), 0, OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW);
        ++m_params.HitsFound;
    } else if (scanned && !ScanFile(path, pathToSearch, documentText, m_params, m_sample, m_scanBuffers, m_reporter,
                                    m_sink)) {
        return true;
    }
    m_params.Options = options;

    if (logged)
        m_log.Write({wxString::Format("  Search Time:        %ld seconds", clock.Time() / 1000)});
    m_reporter.PostProgressPulse();
    return true;
}

void PerFileSearch::LogFileCall(const wxString& path, const wxString& pathToSearch)
{
    const FileLogFacts facts(path);
    m_log.Write({"Search In File Call:", "  Target File Path:   " + pathToSearch,
                 "  Target File Size:   " + facts.size + " bytes", "  Target File Attrib: " + facts.attributes});
}

bool PerFileSearch::CanScanAhead() const
{
    return !m_params.FindText.empty() && !m_expressionCheckPending;
}

void PerFileSearch::ScanAhead(const wxString& path, ScanState& state, FileScanOutcome& outcome) const
{
    // A document is converted here too: its conversion's messages and log
    // block wait in the outcome for the file's turn.
    bool scanned = true;
    if (IsDocument(path)) {
        outcome.log.Record(m_log);
        ConversionReporter reporter(outcome, m_reporter);
        int result = 0;
        wxString textPath = path;
        scanned = m_extractor.ExtractDocumentToText(path, textPath, result, reporter, outcome.log);
        if (textPath != path)
            outcome.searchedPath = std::move(textPath);
    }
    const bool converted = !outcome.searchedPath.empty();
    const wxString& pathToSearch = converted ? outcome.searchedPath : path;
    const TextFileRemoval removal(converted ? outcome.searchedPath : wxString());
    const wxStopWatch clock;
    FindParams& params = state.params;
    const std::uint64_t options = params.Options;
    params.FilesFound = 0;
    params.HitsFound = 0;
    params.NoMatchLinesFound = 0;
    state.openStatus.reset();
    if (scanned)
        outcome.opened = ScanFile(path, pathToSearch, converted, params, state.sample, state.buffers, outcome, outcome,
                                  &state.openStatus);
    params.Options = options;
    outcome.filesFound = params.FilesFound;
    outcome.hitsFound = params.HitsFound;
    outcome.noMatchLinesFound = params.NoMatchLinesFound;
    outcome.scanMilliseconds = clock.Time();
}

bool PerFileSearch::CommitScanned(const wxString& path, FileScanOutcome& outcome)
{
    if (outcome.Overflowed())
        return SearchInFile(path);
    outcome.log.AppendTo(m_log);
    const bool logged = m_log.LogsFileSearches();
    if (logged)
        LogFileCall(path, outcome.searchedPath.empty() ? path : outcome.searchedPath);
    m_reporter.PostStatus(STATUS_SEARCHING_PATH, path);
    outcome.Replay(m_sink, m_reporter);
    if (!outcome.opened)
        return true;
    m_params.FilesFound += outcome.filesFound;
    m_params.HitsFound += outcome.hitsFound;
    m_params.NoMatchLinesFound += outcome.noMatchLinesFound;
    if (logged)
        m_log.Write({wxString::Format("  Search Time:        %ld seconds", outcome.scanMilliseconds / 1000)});
    m_reporter.PostProgressPulse();
    return true;
}

// Runs the engine over the file once so that an expression it refuses ends
// the search before any result: false then, after the notice. A file that
// cannot be read, or an empty one (the engine does not compile the
// expression for it), leaves the check to the next file. What the engine
// cannot do on some line of the file (a match too long, matching too
// complex) says nothing of the expression: the scan of the file tells it,
// naming the file, and the search goes on.
// The file is only read: a search never needs write access.
bool PerFileSearch::CheckExpression(const wxString& pathToSearch)
{
    ovFile file;
    if (!file.Open(pathToSearch) || file.GetLength() <= 0)
        return true;
    ovFind find(pathToSearch, &file, 0, wxArrayString());
    find.SetOptions(m_params.Options);
    find.SetStopCheck([this] { return m_reporter.IsStopped(); });
    find.SetFindTextW(m_params.FindText);
    if ((m_params.Options & FindOption::Unicode) == 0)
        find.SetFindText(m_params.GetFindTextBytes());
    if (find.Find() != ovFind::kFailed) {
        m_expressionCheckPending = false;
        return true;
    }
    switch (find.lastError) {
    case ovFind::kErrorCompile:
        m_reporter.PostNotice(NOTICE_INVALID_EXPRESSION, wxString());
        return false;
    case ovFind::kErrorStopped:
        return false;
    default:
        return true;
    }
}

// Chooses the file's encoding and scans it with `params`, the search's own
// or a scanning thread's copy. False when the file cannot be opened at all:
// it is reported and nothing more is done for it.
bool PerFileSearch::ScanFile(const wxString& path, const wxString& pathToSearch, bool documentText,
                             FindParams& params, std::vector<char>& sample, ContentScanBuffers& buffers,
                             FindReporter& reporter, FindLineSink& sink,
                             std::optional<struct statx>* openStatus) const
{
    ovFile file;
    if (!file.Open(pathToSearch)) {
        reporter.PostNotice(NOTICE_READ_ERROR, path);
        return false;
    }
    if (openStatus != nullptr && pathToSearch == path && file.OpenStatus() != nullptr)
        *openStatus = *file.OpenStatus();
    EncodingDetectionSettings settings = m_encodingSettings;
    settings.unicodeSearch = (params.Options & FindOption::Unicode) != 0;
    const bool deferrable = m_deferEncodingGuess && params.FindText.IsAscii();
    // A literal text that no encoding the guess can answer puts into the
    // file matches nothing whatever the guess: it is not made. Other
    // syntaxes, and the outputs that show lines without a match, keep it;
    // so do a search that ignores the case and one for other than ASCII
    // text, whose bytes a decoded match need not share (folded letters of
    // an EBCDIC page, a second form of one character in a multi-byte one).
    constexpr std::uint64_t kGuessKept =
        FindOption::RegularExpression | FindOption::NonMatchingLines | FindOption::ListNonMatchingFiles;
    std::function<bool(std::string_view)> guessMatters;
    if (deferrable && (params.Options & kGuessKept) == 0 && (params.Options & FindOption::MatchCase) != 0)
        guessMatters = [&params](std::string_view content) {
            return HoldsAnyText(content, FindTextInEveryGuess(params.FindText));
        };
    // The sample and the first window of the scan are read in one go.
    const FileEncoding detected =
        DetectFileEncoding(file, settings, deferrable, sample, kScanWindowBytes, guessMatters,
                           [&params](std::string_view head) { return GuessMayChangeMatches(head, params.FindText); });
    const std::int32_t encoding = detected.encoding != 0 ? detected.encoding : GetDefaultEncoding();
    if (IsWideEncoding(encoding)) {
        params.Options |= FindOption::Unicode;
    } else {
        params.Options &= ~FindOption::Unicode;
        params.SetEncoding(encoding);
    }
    file.SetEncoding(encoding);
    // What was read for the encoding is not read again: a small file not at all.
    file.UseContent(sample.data(), detected.sampled);
    if (detected.deferred)
        file.DeferTextEncoding([&detected, &params] { return ResolveDeferredEncoding(detected.sample, params.FindText); });
    const int filesFound = params.FilesFound;
    if (IsWideEncoding(encoding))
        FileScanWide(file, path, params, documentText, reporter, sink, &buffers);
    else
        FileScan(file, path, params, documentText, reporter, sink, &buffers);
    if ((params.Options & FindOption::ListNonMatchingFiles) != 0 && params.FilesFound != filesFound) {
        OutputLineValues values;
        values.path = path;
        if (const auto line = FormatOutputLine(OS_LINE, OST_NON_MATCHING_FILES, values))
            sink.OutputMatch(path, *line, -1, wxArrayInt(), 0, OUTPUT_KIND_FIND | OUTPUT_RESULT_ROW);
    }
    return true;
}

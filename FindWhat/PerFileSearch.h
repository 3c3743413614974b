#pragma once

#include <optional>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/FileEncodingDetection.h"
#include "FindWhat/FindParams.h"
#include "search/FileMaskList.h"

class DocumentExtractor;
class FileScanOutcome;
class FindLineSink;
class FindReporter;
class FindWhatLog;
class ovFWFilters;

// The step of a find-in-files search that handles one file found by the
// walk: the filters, a document's text extraction, the file's block of the
// find-in-files log, the choice of encoding and of the byte or UTF-16 scan,
// the listing of files when the find text is empty or files without a match
// are wanted, and the progress pulse. Runs on the find thread, except
// ScanAhead, which scanning threads run, and the commits of their outcomes,
// which run one at a time in walk order on the thread that takes them back.
class PerFileSearch {
public:
    PerFileSearch(FindParams& params, ovFWFilters& filters, FindWhatLog& log, DocumentExtractor& extractor,
                  FindReporter& reporter, FindLineSink& sink);

    // A Perl-syntax search checks its expression on the first file that can
    // be read, before anything is scanned: the worker sets the check pending
    // when such a search starts.
    void SetExpressionCheckPending(bool pending) { m_expressionCheckPending = pending; }
    bool IsExpressionCheckPending() const { return m_expressionCheckPending; }

    // How the encoding of each file is told.
    void SetEncodingSettings(const EncodingDetectionSettings& settings) { m_encodingSettings = settings; }
    // Put off ICU's encoding guess until a line must be decoded, where its
    // answer cannot change which lines match; off only to compare both ways
    // in tests.
    void SetDeferEncodingGuess(bool defer) { m_deferEncodingGuess = defer; }
    // Tells whether a local copy of a remote file lies, on its server, in an
    // ignored folder; such files are skipped.
    void SetRemoteFolderTest(std::function<bool(const wxString&)> test) { m_remoteFolderTest = std::move(test); }
    // The lower-case extensions of the search's file masks and ignore masks.
    FileMaskList& IncludedExtensions() { return m_included; }
    FileMaskList& IgnoredExtensions() { return m_ignored; }

    // A file named in the search paths: skipped when hidden and hidden items
    // are skipped, or when its extension is not included.
    bool SearchNamedFile(const wxString& path);
    bool IsIncludedExtension(const wxString& path) const;
    // Word, Word package and PDF documents are searched through the text the
    // extractor makes of them.
    static bool IsDocument(const wxString& path);
    bool IsIgnoredExtension(const wxString& path) const;
    // Searches one file; true to go on with the next, false when the whole
    // search must end (an expression that the engine refuses).
    bool SearchInFile(const wxString& path);

    // Reading and searching files ahead of the walk, on scanning threads,
    // documents converted there too. Only the files of a search for a text
    // qualify, once a Perl-syntax expression has passed its check: named
    // search paths and the listing of files with an empty find text are
    // searched whole at their turn in walk order.
    //
    // What a scanning thread keeps from file to file: its own copy of the
    // search's parameters (and of the compiled pattern, whose nodes hold
    // match state), the buffer of a file's head (its encoding sample and
    // first window) and the line scanner's buffers.
    struct ScanState {
        // `escapeChar` is the editor syntax's, to compile the pattern again.
        ScanState(const FindParams& params, char escapeChar);

        FindParams params;
        std::vector<char> sample;
        ContentScanBuffers buffers;
        // The status of the file last scanned, read when it was opened (not
        // of a document's text file, nor of a link): its entry's size and
        // times. Kept here rather than in each outcome waiting its turn,
        // since the entry is described on the same thread right after.
        std::optional<struct statx> openStatus;
    };
    bool CanScanAhead() const;
    // The filters and the ignored remote folders, asked on the find thread
    // before a file is handed to a scanning thread.
    bool Accepts(const wxString& path) const;
    // The scan of a file that qualifies, on a scanning thread: everything it
    // reports and counts goes to `outcome`, but the progress of a document's
    // conversion, which goes to the search's reporter (whose notices any
    // thread may post).
    void ScanAhead(const wxString& path, ScanState& state, FileScanOutcome& outcome) const;
    // In walk order, one file at a time (on whichever thread takes the
    // outcomes back): what SearchInFile reports of the file, taken from
    // `outcome`. A file whose outcome overflowed is searched here instead.
    bool CommitScanned(const wxString& path, FileScanOutcome& outcome);

private:
    bool CheckExpression(const wxString& pathToSearch);
    void LogFileCall(const wxString& path, const wxString& pathToSearch);
    bool ScanFile(const wxString& path, const wxString& pathToSearch, bool documentText, FindParams& params,
                  std::vector<char>& sample, ContentScanBuffers& buffers, FindReporter& reporter,
                  FindLineSink& sink, std::optional<struct statx>* openStatus = nullptr) const;

    FindParams& m_params;
    ovFWFilters& m_filters;
    FindWhatLog& m_log;
    DocumentExtractor& m_extractor;
    FindReporter& m_reporter;
    FindLineSink& m_sink;
    EncodingDetectionSettings m_encodingSettings;
    bool m_deferEncodingGuess = true;
    std::vector<char> m_sample;  // the head of the file being scanned, its encoding sample first
    ContentScanBuffers m_scanBuffers;
    FileMaskList m_included;
    FileMaskList m_ignored;
    std::function<bool(const wxString&)> m_remoteFolderTest;
    // Cleared by a step, read by the walk.
    std::atomic<bool> m_expressionCheckPending{false};
};

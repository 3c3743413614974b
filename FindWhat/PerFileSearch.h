#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/string.h>

#include "FindWhat/ContentScan.h"
#include "FindWhat/FileEncodingDetection.h"
#include "search/FileMaskList.h"

class DocumentExtractor;
class FindLineSink;
class FindParams;
class FindReporter;
class FindWhatLog;
class ovFWFilters;

// The step of a find-in-files search that handles one file found by the
// walk: the filters, a document's text extraction, the file's block of the
// find-in-files log, the choice of encoding and of the byte or UTF-16 scan,
// the listing of files when the find text is empty or files without a match
// are wanted, and the progress pulse. Runs on the find thread.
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
    bool IsIgnoredExtension(const wxString& path) const;
    // Searches one file; true to go on with the next, false when the whole
    // search must end (an expression that the engine refuses).
    bool SearchInFile(const wxString& path);

private:
    bool CheckExpression(const wxString& pathToSearch);
    bool ScanFile(const wxString& path, const wxString& pathToSearch, bool documentText);

    FindParams& m_params;
    ovFWFilters& m_filters;
    FindWhatLog& m_log;
    DocumentExtractor& m_extractor;
    FindReporter& m_reporter;
    FindLineSink& m_sink;
    EncodingDetectionSettings m_encodingSettings;
    bool m_deferEncodingGuess = true;
    std::vector<char> m_sample;  // the encoding sample of the file being scanned
    ContentScanBuffers m_scanBuffers;
    FileMaskList m_included;
    FileMaskList m_ignored;
    std::function<bool(const wxString&)> m_remoteFolderTest;
    bool m_expressionCheckPending = false;
};

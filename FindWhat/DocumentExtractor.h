#pragma once

#include <wx/string.h>

class FindReporter;
class FindWhatLog;

// Turns Word documents and PDF files into text files for the find-in-files
// scanner: Word documents through the extractor program Pelmund (beside the
// running program), PDF files through poppler's pdftotext (beside the program
// under "GNU/pdftotext", else on PATH). Each child is started with an argument
// vector, waited for in 200 ms steps with the stop check, and killed on stop or
// time-out; a killed child counts as a failure. Conversions may run on
// several threads at once, each with the reporter and log it is given: every
// one writes a text file of its own.
class DocumentExtractor {
public:
    // `programDir`: the folder of the running program (where the extractor
    // lies); `tempDir`: the run's temporary folder, where the text files go.
    DocumentExtractor(FindReporter& reporter, FindWhatLog& log, const wxString& programDir, const wxString& tempDir);

    // Turns the document into text. For a Word or PDF document `result` gets
    // its result code, with any code that has no notice of its own stored as
    // the unnamed other error, and the notice of the outcome is posted; when a
    // text file was made, `pathToSearch` becomes its path, and the caller
    // removes it whatever the result. True only when the extractor reported
    // success. Other files: false, with nothing changed.
    bool ExtractDocumentToText(const wxString& document, wxString& pathToSearch, int& result);
    // The same, reporting to `reporter` and logging to `log`.
    bool ExtractDocumentToText(const wxString& document, wxString& pathToSearch, int& result, FindReporter& reporter,
                               FindWhatLog& log) const;

    // Runs Pelmund on one document into `output`, which must exist (the
    // extractor refuses to write any other file); true exactly when `result`
    // is doc_OK.
    bool RunTextExtractor(const wxString& document, const wxString& output, int& result);
    // Runs the PDF converter on one file; true exactly when `result` is doc_OK.
    bool RunPdfToText(const wxString& document, const wxString& output, int& result);

    // Creates the document's own new text file in the run's temporary folder:
    // its file name with ".txt", or with ".<n>.txt" while that name is taken,
    // so that no extraction ever reads or writes another one's file. Empty
    // when the run folder cannot be made or no file can be created there.
    wxString CreateTextFile(const wxString& document) const;

    // How many 200 ms steps a child may run before it is killed (120 s).
    void SetWaitSteps(int steps) { m_waitSteps = steps; }

private:
    bool RunTextExtractor(const wxString& document, const wxString& output, int& result,
                          FindReporter& reporter) const;
    bool RunPdfToText(const wxString& document, const wxString& output, int& result, FindReporter& reporter) const;
    wxString FindPdfConverter() const;

    FindReporter& m_reporter;
    FindWhatLog& m_log;
    wxString m_programDir;
    wxString m_tempDir;
    int m_waitSteps = 600;
};

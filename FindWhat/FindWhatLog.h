#pragma once

#include <initializer_list>

#include <wx/ffile.h>
#include <wx/string.h>

// The find-in-files log "FindWhat.log": one start and one end block per
// search and, between them, a block for each file handled, each kind of
// per-file block switched on by the log type. Lines end with CR LF and are
// appended as they come, so an earlier search's blocks stay as they were.
class FindWhatLog {
public:
    // "Logs/FindWhat.log" in the product's application-data folder.
    static wxString DefaultPath();

    // Opens the log for a search: nothing happens unless `enabled`; the file
    // is created when missing (its folder is not), and when that fails the
    // log stays off for the search. Appends the start block.
    void Start(bool enabled, int logType, const wxString& path = DefaultPath());
    // Appends the end block and closes the log; no effect when it is off.
    void End();

    // Makes this log keep its lines in memory, with the kinds of blocks
    // `log` writes, for a file handled apart from the search (a document
    // converted ahead of its turn); AppendTo later adds them to the search's
    // log, in their order, and empties this one.
    void Record(const FindWhatLog& log);
    void AppendTo(FindWhatLog& log);

    bool IsOn() const { return m_file.IsOpened() || m_recording; }
    bool LogsPdfCalls() const { return IsOn() && m_pdfCalls; }
    bool LogsDocCalls() const { return IsOn() && m_docCalls; }
    bool LogsFileSearches() const { return IsOn() && m_fileSearches; }

    // Appends lines; write failures are not reported.
    void Write(std::initializer_list<wxString> lines);

private:
    wxFFile m_file;
    bool m_recording = false;
    wxString m_recorded;
    bool m_pdfCalls = false;
    bool m_docCalls = false;
    bool m_fileSearches = false;
};

// The current local date and time as the log's time lines show it.
wxString FindWhatLogTime();

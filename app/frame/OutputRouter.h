#pragma once

// Routes the output messages of the searches (EVT_OUTPUT_REQUEST) into the
// main frame's output pane and status bar, without knowing the windows.

#include <cstdint>
#include <memory>

#include <wx/string.h>

#include "FindWhat/OutputWindowMessage.h"

class RemoteLineRewriter;

// What the router drives.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // A line for the output notebook: a message line goes to the Messages page.
    virtual void AddOutputLine(const wxString& text, OUTWINSTRUCT& line) = 0;
    // A message on the Messages page, which is then selected.
    virtual void AddOutputText(const wxString& text) = 0;
    virtual void ClearOutput() = 0;
    virtual void UpdateStatusText(const wxString& text, int field) = 0;
    // The status of a running search (the folder or file it is at), which
    // may come many times a second: the latest is shown at the eye's pace.
    virtual void UpdateSearchStatusText(const wxString& text) = 0;
};

// The message of an extraction notice, or empty for a code that shows
// nothing; `toStatusBar` is set for the one notice shown in the status bar.
wxString ExtractionResultText(int64_t code, const wxString& path, bool* toStatusBar);
// The status bar text of a search status code, or empty.
wxString SearchStatusText(int64_t code, const wxString& path);

class OutputRouter {
public:
    // `rewriter` (may be null) maps lines about remote copies to their servers.
    OutputRouter(OutputSink& sink, RemoteLineRewriter* rewriter) : m_sink(sink), m_rewriter(rewriter) {}

    // Handles one message and frees it: a notice or a status ends it; else
    // lines (or a clear); then "Ready" when asked for.
    void Route(std::unique_ptr<OutputWindowMessage> message);
    void ReportExtractionResult(int64_t code, const wxString& path);
    void ShowSearchStatusText(int64_t code, const wxString& path);

private:
    OutputSink& m_sink;
    RemoteLineRewriter* m_rewriter;
};

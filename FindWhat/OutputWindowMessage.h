#pragma once

#include <cstdint>
#include <vector>

#include <wx/clntdata.h>
#include <wx/dynarray.h>
#include <wx/event.h>
#include <wx/string.h>

#include "util/PayloadEvent.h"

// The bits of an output line's flag word.
enum OutputFlags : int {
    OUTPUT_RESULT_ROW = 0x1,       // a row for the result list (batched)
    OUTPUT_CLEAR = 0x4,            // with OUTPUT_KIND_FIND: clear the result list
    OUTPUT_READY = 0x10,           // the status bar shows "Ready" once the message is handled
    OUTPUT_RESULT_LINE = 0x8,      // a matching or non-matching line, or a summary line
    OUTPUT_COUNT_MARK = 0x20,      // set on a file's match-count lines
    OUTPUT_SUMMARY = 0x40,         // belongs to the summary row
    OUTPUT_MATCH_COUNT = 0x100,    // text holds the file's decimal match count
    OUTPUT_KIND_OTHER = 0x1000,    // output kind of lines of other searches
    OUTPUT_KIND_FIND = 0x2000,     // output kind of find-in-files lines
    OUTPUT_STATUS = 0x4000,        // status message: value64 selects the status text
    OUTPUT_MESSAGE_LINE = 0x8000,  // a message line, sent as an event even with OUTPUT_RESULT_ROW
    OUTPUT_NOTICE = 0x10000,       // notice: value64 is the code, text the file or folder
    // On a message line: the search did not search or keep all it was given;
    // the main frame brings its messages to the front when it ends.
    OUTPUT_INCOMPLETE = 0x20000,
};

// The Values of status messages.
enum OutputStatus : int64_t {
    STATUS_SEARCHING = 0x2000,       // "Searching..."
    STATUS_SEARCHING_PATH = 0x4000,  // "Searching: " and text
};

// The codes of notices; text names the file or folder concerned.
enum OutputNotice : int64_t {
    NOTICE_INDEXING_UNAVAILABLE = 0x1,
    NOTICE_READ_ERROR = 0x2,
    NOTICE_DOCUMENT_INVALID = 0x10,
    NOTICE_DOCUMENT_UNSUPPORTED = 0x20,
    NOTICE_DOCUMENT_ENCRYPTED = 0x40,
    NOTICE_DOCUMENT_PASSWORD = 0x80,
    NOTICE_DOCUMENT_NO_TEXT = 0x100,
    NOTICE_DOCUMENT_UNDETERMINED = 0x200,
    NOTICE_MATCH_RESULT_TOO_LARGE = 0x400,
    NOTICE_INVALID_EXPRESSION = 0x800,
    NOTICE_MATCHING_TOO_COMPLEX = 0x1000,
    NOTICE_EXTRACTING_WORD = 0x8000,
};

// One line of output: a found file, a matching line, a count, a summary line
// or a message. A list control may own it as client data.
struct OUTWINSTRUCT : public wxClientData {
    wxString text;
    wxString groupText;  // the path of the file the line belongs to
    int64_t lineNumber = -1;
    int value1 = -1;
    int value2 = -1;
    uint32_t flags = 0;
    wxString extraText;
    uint64_t value64 = 0;  // a status or notice code, or a number of the line
    wxString lineText;
    wxArrayInt positions;  // start and end columns of the hits in text, in pairs
    wxString columns[7];
    // A line found in a downloaded copy of a remote file: the remote texts
    // the main frame gives it, and sourceKind 2.
    wxString remoteText1;
    wxString remoteText2;
    int sourceKind = 0;
};

// Moves `from` into `to` (an empty row). wxString has no move constructor:
// a row moved the ordinary way copies every text, so its texts are swapped.
void TakeRow(OUTWINSTRUCT& to, OUTWINSTRUCT& from);

// The SourceKind of a line found in a downloaded copy of a remote file.
constexpr int kSourceRemoteCopy = 2;

// The payload of one EVT_OUTPUT_REQUEST event: made by the sender, deleted by
// the handler that receives it.
struct OutputWindowMessage : public wxClientData {
    std::vector<OUTWINSTRUCT> Lines;
    int Flags = 0;
    int64_t Value = 0;
    wxString Text;
};

// Output for the main frame, posted with the id -1 and an OutputWindowMessage.
wxDECLARE_EVENT(EVT_OUTPUT_REQUEST, qor::PayloadEvent);

// Queues `message` to `mainFrame` (deleted at once when there is none).
void PostOutputMessage(wxEvtHandler* mainFrame, OutputWindowMessage* message);
// Queues one message line of find-in-files output with `text`, its line
// flags `lineFlags` added to OUTPUT_MESSAGE_LINE.
void PostMessageLine(wxEvtHandler* mainFrame, const wxString& text, int lineFlags = 0);

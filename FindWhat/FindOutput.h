#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <wx/event.h>

#include "FindWhat/FindLineSink.h"
#include "FindWhat/OutputWindowMessage.h"

// The two channels by which a find-in-files search reports: rows for the
// result list, gathered and handed on 100 at a time to `writeRow` (which puts
// them into the result store), `batchWritten` called after each such batch,
// and messages queued to the main frame as
// EVT_OUTPUT_REQUEST events. Used on one thread at a time: the find thread,
// or the scanning thread that takes the files' outcomes back.
class FindOutput : public FindLineSink {
public:
    static constexpr size_t kBatchSize = 100;

    FindOutput(wxEvtHandler* mainFrame, std::function<void(OUTWINSTRUCT&&)> writeRow,
               std::function<void()> batchWritten = {});

    // A line without OUTPUT_RESULT_ROW, or with OUTPUT_MESSAGE_LINE, goes to
    // the main frame at once. Any other is a row: appended to the batch, which
    // is handed on when it holds more than kBatchSize rows; with `flush` the
    // whole batch is handed on instead and the call's own row is dropped.
    void OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                     uint64_t value64, uint32_t flags, const wxString& lineText = wxString(), bool flush = false,
                     int value1 = -1, int value2 = -1) override;
    // The same for a row already made; rows are moved on to `writeRow`.
    void OutputRow(OUTWINSTRUCT&& row, bool flush) override;
    void PostStatus(int64_t value, const wxString& text);
    void PostNotice(int64_t code, const wxString& text);
    // The file at `path` cannot be opened.
    void PostOpenError(const wxString& path);

    // Hands on every row waiting, as a batch.
    void WriteWaitingRows()
    {
        if (!m_batch.empty())
            WriteRows(m_batch.size());
    }
    // Drops rows still waiting, for a new search.
    void Reset() { m_batch.clear(); }
    size_t PendingRows() const { return m_batch.size(); }

private:
    static bool IsMessageLine(int flags);
    void Post(int flags, int64_t value, const wxString& text, OUTWINSTRUCT* line);
    void WriteRows(size_t count);

    wxEvtHandler* m_mainFrame;
    std::function<void(OUTWINSTRUCT&&)> m_writeRow;
    std::function<void()> m_batchWritten;
    // Room for a whole batch and the row that hands it on, kept from batch to
    // batch: rows are not allocated one by one.
    std::vector<OUTWINSTRUCT> m_batch;
};

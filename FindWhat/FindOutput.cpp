/*
 * Sorts the lines of a search into two paths. Result rows gather in a batch that WriteRows moves
 * to the row callback, while message lines, other lines, status texts and notices go through Post
 * to the main frame at once. A message can therefore arrive before rows that were output earlier
 * and still wait in the batch. Rows left at the end of a search stay there until a flush or
 * WriteWaitingRows hands them on.
 */
#include "FindWhat/FindOutput.h"

#include <algorithm>
#include <utility>

FindOutput::FindOutput(wxEvtHandler* mainFrame, std::function<void(OUTWINSTRUCT&&)> writeRow,
                       std::function<void()> batchWritten)
    : m_mainFrame(mainFrame), m_writeRow(std::move(writeRow)), m_batchWritten(std::move(batchWritten))
{
    m_batch.reserve(kBatchSize + 1);
}

void FindOutput::Post(int flags, int64_t value, const wxString& text, OUTWINSTRUCT* line)
{
    auto* message = new OutputWindowMessage;
    message->Flags = flags;
    message->Value = value;
    message->Text = text;
    if (line)
        message->Lines.push_back(std::move(*line));
    PostOutputMessage(m_mainFrame, message);
}

void FindOutput::WriteRows(size_t count)
{
    count = std::min(count, m_batch.size());
    if (m_writeRow) {
        for (size_t i = 0; i < count; ++i)
            m_writeRow(std::move(m_batch[i]));
    }
    // Rows behind `count` move to the front and the capacity stays. Without a row callback the
    // rows are dropped here all the same.
    m_batch.erase(m_batch.begin(), m_batch.begin() + static_cast<std::ptrdiff_t>(count));
    if (m_batchWritten)
        m_batchWritten();
}

void FindOutput::OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                             uint64_t value64, uint32_t flags, const wxString& lineText, bool flush, int value1, int value2)
{
    OutputRow(MakeRow(path, text, line, columns, value64, flags, lineText, value1, value2), flush);
}

bool FindOutput::IsMessageLine(int flags)
{
    return (flags & OUTPUT_RESULT_ROW) != 0 && (flags & OUTPUT_MESSAGE_LINE) != 0;
}

void FindOutput::OutputRow(OUTWINSTRUCT&& row, bool flush)
{
    const int flags = row.flags;
    if (IsMessageLine(flags)) {
        // A message line carries its text and path only.
        OUTWINSTRUCT message;
        message.text = std::move(row.text);
        message.groupText = std::move(row.groupText);
        message.flags = flags;
        Post(flags, 0, wxString(), &message);
        return;
    }
    if ((flags & OUTPUT_RESULT_ROW) == 0) {
        Post(flags, 0, wxString(), &row);
        return;
    }
    // Tested after the message cases, so a flush takes effect with a result row's flags alone. The
    // batch callback runs even if no row was waiting.
    if (flush) {
        WriteRows(m_batch.size());
        return;
    }
    TakeRow(m_batch.emplace_back(), row);
    // The 101st row triggers the hand-over: rows 1 to 100 are written and the 101st stays as the
    // first of the next batch.
    if (m_batch.size() > kBatchSize)
        WriteRows(kBatchSize);
}

void FindOutput::PostStatus(int64_t value, const wxString& text)
{
    Post(OUTPUT_STATUS, value, text, nullptr);
}

void FindOutput::PostNotice(int64_t code, const wxString& text)
{
    Post(OUTPUT_NOTICE, code, text, nullptr);
}

void FindOutput::PostOpenError(const wxString& path)
{
    PostNotice(NOTICE_READ_ERROR, path);
}

#include "FindWhat/FileScanOutcome.h"

#include <algorithm>
#include <span>
#include <utility>

#include "search/MatchSetFile.h"
#include "search/MatchTextFile.h"
#include "search/RecordTextEscape.h"

FileScanOutcome::FileScanOutcome(std::function<bool()> stopped, std::size_t byteLimit)
    : m_stopped(std::move(stopped)), m_byteLimit(byteLimit)
{
}

bool FileScanOutcome::IsStopped()
{
    return m_overflowed || m_stopped();
}

void FileScanOutcome::PostStatus(std::int64_t value, const wxString& text)
{
    Keep(Message(Kind::Status, text, value));
}

void FileScanOutcome::PostNotice(std::int64_t code, const wxString& text)
{
    Keep(Message(Kind::Notice, text, code));
}

void FileScanOutcome::PostProgressPulse()
{
    Keep(Message(Kind::Pulse, wxString(), 0));
}

void FileScanOutcome::OutputMatch(const wxString& path, const wxString& text, int64_t line, const wxArrayInt& columns,
                                  uint64_t value64, uint32_t flags, const wxString& lineText, bool flush, int value1, int value2)
{
    // The rows that the find output hands to the result writer; the rest
    // are messages for the main frame.
    const bool storeRow = (flags & OUTPUT_RESULT_ROW) != 0 && (flags & OUTPUT_MESSAGE_LINE) == 0;
    if (m_recordsPath != nullptr && storeRow) {
        if (m_overflowed)
            return;
        if (!KeepRecord(path, text, columns, flags, flush) || OverLimit())
            GiveUp();
        return;
    }
    Report report;
    report.row = MakeRow(path, text, line, columns, value64, flags, lineText, value1, value2);
    report.flush = flush;
    Keep(std::move(report));
}

FileScanOutcome::Report FileScanOutcome::Message(Kind kind, const wxString& text, int64_t value)
{
    Report report;
    report.kind = kind;
    report.row.text = text;
    report.row.value64 = value;
    return report;
}

void FileScanOutcome::Keep(Report report)
{
    if (m_overflowed)
        return;
    const OUTWINSTRUCT& row = report.row;
    m_bytes += sizeof(Report) + (row.groupText.length() + row.text.length() + row.lineText.length()) * sizeof(wxChar) +
               row.positions.size() * sizeof(int);
    if (OverLimit()) {
        GiveUp();
        return;
    }
    m_reports.push_back(std::move(report));
}

bool FileScanOutcome::OverLimit() const
{
    return HeldBytes() > m_byteLimit;
}

void FileScanOutcome::GiveUp()
{
    m_overflowed = true;
    m_reports.clear();
    m_reports.shrink_to_fit();
    found.Clear();
}

// The result writer opens an entry with the first row of a new path and puts
// every later row of it on that entry: a count row sets the entry's count
// (when its text is one), any other is a matching line (an empty one is not
// kept).
bool FileScanOutcome::KeepRecord(const wxString& path, const wxString& text, const wxArrayInt& columns, uint32_t flags,
                                 bool flush)
{
    if (flush || (flags & OUTPUT_SUMMARY) != 0 || path != *m_recordsPath)
        return false;
    if (!m_entryOpened) {
        m_entryOpened = true;
        return true;
    }
    if ((flags & OUTPUT_MATCH_COUNT) != 0) {
        long long count = 0;
        if (text.ToLongLong(&count) && count >= 0) {
            found.hits += static_cast<std::uint64_t>(count);
            found.count = static_cast<std::uint64_t>(count);
            found.counted = true;
        }
        return true;
    }
    if (text.empty())
        return true;
    qor::MatchTextFile::Store(found.texts, text);
    KeepLine(columns.empty() ? std::span<const int>() : std::span<const int>(&columns[0], columns.size()));
    return true;
}

void FileScanOutcome::KeepLine(std::span<const int> columns)
{
    found.textEnds.push_back(found.texts.size());
    qor::MatchSetFile::StorePositions(found.sets, columns);
    found.setEnds.push_back(found.sets.size());
}

void FileScanOutcome::OutputAsciiLine(const wxString& path, std::string_view text, int64_t line,
                                      const std::vector<std::int32_t>& columns, uint64_t value64, uint32_t flags)
{
    // A matching line of the file whose entry is open goes into its records
    // as its bytes, which are its stored form but for the separators' escapes.
    constexpr uint32_t kKindBits = OUTPUT_RESULT_ROW | OUTPUT_MESSAGE_LINE | OUTPUT_SUMMARY | OUTPUT_MATCH_COUNT;
    if (m_recordsPath == nullptr || !m_entryOpened || (flags & kKindBits) != OUTPUT_RESULT_ROW || text.empty() ||
        path != *m_recordsPath) {
        FindLineSink::OutputAsciiLine(path, text, line, columns, value64, flags);
        return;
    }
    if (m_overflowed)
        return;
    qor::StoreEscapedUtf8(found.texts, text);
    KeepLine(columns);
    if (OverLimit())
        GiveUp();
}

void FileScanOutcome::Reset()
{
    // A few reports' room is kept for the next file, not a large file's.
    constexpr std::size_t kKeptReports = 64;
    m_reports.clear();
    if (m_reports.capacity() > kKeptReports)
        m_reports = std::vector<Report>();
    m_bytes = 0;
    m_overflowed = false;
    opened = true;
    searchedPath.clear();
    log.Record(FindWhatLog());
    filesFound = hitsFound = noMatchLinesFound = 0;
    scanMilliseconds = 0;
    entry.reset();
    found.Clear();
    m_recordsPath = nullptr;
    m_entryOpened = false;
}

bool FileScanOutcome::HasRows() const
{
    return m_entryOpened || std::any_of(m_reports.begin(), m_reports.end(), [](const Report& report) { return report.kind == Kind::Row; });
}

void FileScanOutcome::Replay(FindLineSink& sink, FindReporter& reporter)
{
    for (Report& report : m_reports) {
        switch (report.kind) {
        case Kind::Row:
            sink.OutputRow(std::move(report.row), report.flush);
            break;
        case Kind::Status:
            reporter.PostStatus(report.row.value64, report.row.text);
            break;
        case Kind::Notice:
            reporter.PostNotice(report.row.value64, report.row.text);
            break;
        case Kind::Pulse:
            reporter.PostProgressPulse();
            break;
        }
    }
    m_reports.clear();
}

#include "FindWhat/FileScanOutcome.h"

#include <algorithm>
#include <utility>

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
    if (m_bytes > m_byteLimit) {
        m_overflowed = true;
        m_reports.clear();
        m_reports.shrink_to_fit();
        return;
    }
    m_reports.push_back(std::move(report));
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
    filesFound = hitsFound = noMatchLinesFound = 0;
    scanMilliseconds = 0;
    entry.reset();
}

bool FileScanOutcome::HasRows() const
{
    return std::any_of(m_reports.begin(), m_reports.end(), [](const Report& report) { return report.kind == Kind::Row; });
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

#include "FindWhat/FileScanOutcome.h"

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
                                  int64_t value, int flags, const wxString& extra, bool flush, int param1, int param2)
{
    Report row = Message(Kind::Row, text, value);
    row.path = path;
    row.line = line;
    row.columns = columns;
    row.flags = flags;
    row.extra = extra;
    row.flush = flush;
    row.param1 = param1;
    row.param2 = param2;
    Keep(std::move(row));
}

FileScanOutcome::Report FileScanOutcome::Message(Kind kind, const wxString& text, int64_t value)
{
    Report report;
    report.kind = kind;
    report.text = text;
    report.value = value;
    return report;
}

void FileScanOutcome::Keep(Report report)
{
    if (m_overflowed)
        return;
    m_bytes += sizeof(Report) + (report.path.length() + report.text.length() + report.extra.length()) * sizeof(wxChar) +
               report.columns.size() * sizeof(int);
    if (m_bytes > m_byteLimit) {
        m_overflowed = true;
        m_reports.clear();
        m_reports.shrink_to_fit();
        return;
    }
    m_reports.push_back(std::move(report));
}

void FileScanOutcome::Replay(FindLineSink& sink, FindReporter& reporter) const
{
    for (const Report& report : m_reports) {
        switch (report.kind) {
        case Kind::Row:
            sink.OutputMatch(report.path, report.text, report.line, report.columns, report.value, report.flags,
                             report.extra, report.flush, report.param1, report.param2);
            break;
        case Kind::Status:
            reporter.PostStatus(report.value, report.text);
            break;
        case Kind::Notice:
            reporter.PostNotice(report.value, report.text);
            break;
        case Kind::Pulse:
            reporter.PostProgressPulse();
            break;
        }
    }
}

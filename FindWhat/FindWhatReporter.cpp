#include "FindWhat/FindWhatReporter.h"

#include "FindWhat/FindOutput.h"
#include "util/thread.h"

FindWhatReporter::FindWhatReporter(const std::atomic<bool>& stop, FindOutput& output, wxEvtHandler* mainFrame)
    : m_stop(stop), m_output(output), m_mainFrame(mainFrame)
{
}

bool FindWhatReporter::IsStopped()
{
    qor::RestIfPaused();
    return m_stop;
}

void FindWhatReporter::PostStatus(std::int64_t value, const wxString& text)
{
    m_output.PostStatus(value, text);
}

void FindWhatReporter::PostNotice(std::int64_t code, const wxString& text)
{
    m_output.PostNotice(code, text);
}

void FindWhatReporter::PostProgressPulse()
{
    ++m_pulses;
    const auto now = std::chrono::steady_clock::now();
    if (m_mainFrame == nullptr || (m_lastPulse && now - *m_lastPulse < kPulseInterval))
        return;
    m_lastPulse = now;
    qor::PayloadEvent pulse(qorEVT_THREAD_COMMAND, FIND_PROGRESS_PULSE);
    pulse.SetInt(m_pulses);
    wxQueueEvent(m_mainFrame, pulse.Clone());
}

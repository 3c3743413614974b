/*
 * Passes a search's messages on to the output and the main frame, holding back those that come too
 * fast. Stop checks may come from several threads, so the kept status and its send time share one
 * lock. Pulses are counted without a lock and must come from one thread at a time.
 */
#include "FindWhat/FindWhatReporter.h"

#include "FindWhat/FindOutput.h"
#include "util/thread.h"

FindWhatReporter::FindWhatReporter(const std::atomic<bool>& stop, FindOutput& output, wxEvtHandler* mainFrame)
    : m_stop(stop), m_output(output), m_mainFrame(mainFrame)
{
}

bool FindWhatReporter::IsStopped()
{
    if (m_owner != nullptr && wxThread::This() == nullptr && !wxThread::IsMain())
        qor::RestWhileOwnerPaused(m_owner, m_stop);
    else
        qor::RestIfPaused();
    SendDueStatus();
    return m_stop;
}

bool FindWhatReporter::IsDue(std::optional<TimePoint>& last, std::chrono::milliseconds interval)
{
    const TimePoint now = std::chrono::steady_clock::now();
    // A refused call leaves `last` alone: with a 20 ms interval and a send at 0 ms, calls at 10
    // and 19 ms fail and one at 20 ms passes.
    if (last && now - *last < interval)
        return false;
    last = now;
    return true;
}

void FindWhatReporter::PostStatus(std::int64_t value, const wxString& text)
{
    const std::lock_guard<std::mutex> lock(m_statusLock);
    if (IsDue(m_lastStatus, kStatusInterval)) {
        m_keptStatus.reset();
        m_output.PostStatus(value, text);
    } else {
        m_keptStatus.emplace(value, text);
    }
}

void FindWhatReporter::SendDueStatus()
{
    const std::lock_guard<std::mutex> lock(m_statusLock);
    // The kept status is tested first, since IsDue would otherwise restart the interval with
    // nothing sent.
    if (!m_keptStatus || !IsDue(m_lastStatus, kStatusInterval))
        return;
    m_output.PostStatus(m_keptStatus->first, m_keptStatus->second);
    m_keptStatus.reset();
}

void FindWhatReporter::PostNotice(std::int64_t code, const wxString& text)
{
    m_output.PostNotice(code, text);
}

void FindWhatReporter::PostProgressPulse()
{
    // Counts the pulses that are not sent too, so the next event carries the full number.
    ++m_pulses;
    SendDueStatus();
    if (m_mainFrame == nullptr || !IsDue(m_lastPulse, kPulseInterval))
        return;
    qor::PayloadEvent pulse(qorEVT_THREAD_COMMAND, FIND_PROGRESS_PULSE);
    pulse.SetInt(m_pulses);
    wxQueueEvent(m_mainFrame, pulse.Clone());
}

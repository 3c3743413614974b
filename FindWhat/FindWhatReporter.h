#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

#include <wx/event.h>
#include <wx/thread.h>

#include "FindWhat/FindReporter.h"

class FindOutput;

// The id of the thread event that pulses the main frame's progress gauge; its
// int carries the number of pulses so far.
constexpr int FIND_PROGRESS_PULSE = 11100;

// What the per-file steps of a find-in-files search ask of the running search:
// its stop flag (where a paused search also rests), its status and notice
// messages and the progress pulses, all sent to the main frame.
//
// The progress pulse comes for every file but only moves the gauge: it is
// sent at most once per kPulseInterval (the first at once), not one event a
// file. Statuses (the folder or file the search is at) come as often and are
// sent at most once per kStatusInterval, the first at once: the frame shows
// them no faster than that. A status that comes too soon is kept, the latest
// only, and sent once the interval has passed, when the search next checks
// its stop flag or pulses: the file a long search is in shows while it lasts.
// Notices are sent as they come.
class FindWhatReporter : public FindReporter {
public:
    FindWhatReporter(const std::atomic<bool>& stop, FindOutput& output, wxEvtHandler* mainFrame);

    // The thread whose pause the search's other threads (scanning threads,
    // which are no toolkit threads) rest for; the calling thread itself
    // rests where the toolkit pauses it.
    void SetOwnerThread(const wxThread* owner) { m_owner = owner; }

    bool IsStopped() override;
    void PostStatus(std::int64_t value, const wxString& text) override;
    void PostNotice(std::int64_t code, const wxString& text) override;
    void PostProgressPulse() override;

    static constexpr std::chrono::milliseconds kPulseInterval{20};
    static constexpr std::chrono::milliseconds kStatusInterval{20};

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    // Whether `interval` has passed since `last` (or nothing was sent yet);
    // if so, `last` becomes now.
    static bool IsDue(std::optional<TimePoint>& last, std::chrono::milliseconds interval);
    // Sends the kept status when its time has come.
    void SendDueStatus();

    const std::atomic<bool>& m_stop;
    const wxThread* m_owner = nullptr;
    FindOutput& m_output;
    wxEvtHandler* m_mainFrame;
    int m_pulses = 0;
    std::optional<TimePoint> m_lastPulse;
    // The stop flag is checked by the scanning threads too.
    std::mutex m_statusLock;
    std::optional<TimePoint> m_lastStatus;
    std::optional<std::pair<std::int64_t, wxString>> m_keptStatus;
};

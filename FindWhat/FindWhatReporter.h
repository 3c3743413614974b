#pragma once

#include <atomic>
#include <chrono>
#include <optional>

#include <wx/event.h>

#include "FindWhat/FindReporter.h"

class FindOutput;

// The id of the thread event that pulses the main frame's progress gauge; its
// int carries the number of pulses so far.
constexpr int FIND_PROGRESS_PULSE = 11100;

// What the per-file steps of a find-in-files search ask of the running search:
// its stop flag (where a paused search also rests), its status and notice
// messages and the progress pulses, all sent to the main frame.
//
// The status naming the file being searched and the progress pulse come for
// every file; the frame shows only the latest of each, so both are sent at
// most once per kFileReportInterval (the first always), not one event a file.
// Every other status and every notice is sent as it comes.
class FindWhatReporter : public FindReporter {
public:
    FindWhatReporter(const std::atomic<bool>& stop, FindOutput& output, wxEvtHandler* mainFrame);

    bool IsStopped() override;
    void PostStatus(std::int64_t value, const wxString& text) override;
    void PostNotice(std::int64_t code, const wxString& text) override;
    void PostProgressPulse() override;

    static constexpr std::chrono::milliseconds kFileReportInterval{20};

private:
    using Clock = std::chrono::steady_clock;
    // Whether the report last sent at `last` may be sent again now; if so,
    // `last` becomes now.
    static bool Due(std::optional<Clock::time_point>& last);

    const std::atomic<bool>& m_stop;
    FindOutput& m_output;
    wxEvtHandler* m_mainFrame;
    int m_pulses = 0;
    std::optional<Clock::time_point> m_lastPathStatus;
    std::optional<Clock::time_point> m_lastPulse;
};

#pragma once

#include <atomic>

#include <wx/event.h>

#include "FindWhat/FindReporter.h"

class FindOutput;

// The id of the thread event that pulses the main frame's progress gauge; its
// int carries the number of pulses so far.
constexpr int FIND_PROGRESS_PULSE = 11100;

// What the per-file steps of a find-in-files search ask of the running search:
// its stop flag (where a paused search also rests), its status and notice
// messages and the progress pulses, all sent to the main frame.
class FindWhatReporter : public FindReporter {
public:
    FindWhatReporter(const std::atomic<bool>& stop, FindOutput& output, wxEvtHandler* mainFrame);

    bool IsStopped() override;
    void PostStatus(std::int64_t value, const wxString& text) override;
    void PostNotice(std::int64_t code, const wxString& text) override;
    void PostProgressPulse() override;

private:
    const std::atomic<bool>& m_stop;
    FindOutput& m_output;
    wxEvtHandler* m_mainFrame;
    int m_pulses = 0;
};

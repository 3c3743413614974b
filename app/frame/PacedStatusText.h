#pragma once

#include <chrono>
#include <functional>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

// Shows a text that may change faster than the eye reads it (the folder or
// file a search is at) at a steady pace: the first at once, then at most one
// each interval, always the latest. Each shown text repaints the status bar
// there and then: one a file kept the main thread busy for longer than the
// search itself.
class PacedStatusText : public wxEvtHandler {
public:
    using Show = std::function<void(const wxString& text)>;
    PacedStatusText(Show show, std::chrono::milliseconds interval);

    void Post(const wxString& text);
    // Another text has taken the place: the one waiting is not shown.
    void Drop() { m_waiting = false; }

private:
    void OnTimer(wxTimerEvent& event);

    Show m_show;
    std::chrono::milliseconds m_interval;
    wxTimer m_timer;
    wxString m_latest;
    bool m_waiting = false;
};

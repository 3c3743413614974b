#include "app/frame/PacedStatusText.h"

#include <utility>

PacedStatusText::PacedStatusText(Show show, std::chrono::milliseconds interval)
    : m_show(std::move(show)), m_interval(interval), m_timer(this)
{
    Bind(wxEVT_TIMER, &PacedStatusText::OnTimer, this);
}

void PacedStatusText::Post(const wxString& text)
{
    if (m_timer.IsRunning()) {
        m_latest = text;
        m_waiting = true;
        return;
    }
    m_show(text);
    m_timer.StartOnce(static_cast<int>(m_interval.count()));
}

void PacedStatusText::OnTimer(wxTimerEvent& /*event*/)
{
    if (!m_waiting)
        return;
    m_waiting = false;
    m_show(m_latest);
    m_timer.StartOnce(static_cast<int>(m_interval.count()));
}

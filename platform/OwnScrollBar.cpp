/*
 * Draws a scroll bar and turns mouse input into scroll events for the target window. Measure reads
 * range, thumb and position from the target at each call, and painting, hit testing and dragging
 * build on its result. A press captures the mouse and sets m_pressed; arrows and page areas then
 * repeat through a one-shot timer, the thumb follows the mouse, and releasing the button or losing
 * the capture ends the press.
 */
#include "platform/OwnScrollBar.h"

#include <algorithm>

#include <wx/dcbuffer.h>

namespace platform {

namespace {

// The first repeat waits longer, as the desktop's bars do.
constexpr int kFirstRepeatMs = 300;
constexpr int kRepeatMs = 50;

}  // namespace

OwnScrollBar::OwnScrollBar(wxWindow* parent, wxWindow* target, int orientation, Painter painter)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
               "ownScrollBar"),
      m_target(target), m_orientation(orientation), m_painter(std::move(painter)), m_repeat(this)
{
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &OwnScrollBar::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &OwnScrollBar::OnLeftDown, this);
    // The second press of a quick pair arrives as a double click; without this line it would do
    // nothing.
    Bind(wxEVT_LEFT_DCLICK, &OwnScrollBar::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &OwnScrollBar::OnLeftUp, this);
    Bind(wxEVT_MOTION, &OwnScrollBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &OwnScrollBar::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &OwnScrollBar::OnCaptureLost, this);
    Bind(wxEVT_TIMER, &OwnScrollBar::OnRepeat, this);
}

bool OwnScrollBar::CanScroll() const
{
    return IsEnabled() && m_target->GetScrollRange(m_orientation) > m_target->GetScrollThumb(m_orientation);
}

OwnScrollBar::Geometry OwnScrollBar::Measure() const
{
    const wxSize size = GetClientSize();
    const int length = IsVertical() ? size.y : size.x;
    const int thickness = IsVertical() ? size.x : size.y;
    // Arrow buttons are square unless the bar is too short for two.
    const int arrow = std::max(0, std::min(thickness, length / 2));
    Geometry g;
    g.trackStart = arrow;
    g.trackLength = std::max(0, length - 2 * arrow);
    // The thumb length stays 0, which GetPartRect takes to mean that there is no thumb.
    if (!CanScroll())
        return g;
    const int range = m_target->GetScrollRange(m_orientation);
    const int thumb = m_target->GetScrollThumb(m_orientation);
    const int position = m_target->GetScrollPos(m_orientation);
    // The thumb is at least half as long as the bar is thick, but no longer than the track. A bar
    // of 200 by 16 has a track of 168 from 16; with range 1000, visible part 100 and position 450
    // the thumb is 168 * 100 / 1000 = 16 long, its travel is 152, and it starts at 16 + 152 * 450
    // / 900 = 92.
    g.thumbLength = std::min(g.trackLength, std::max(thickness / 2, g.trackLength * thumb / range));
    const int travel = g.trackLength - g.thumbLength;
    g.thumbStart = g.trackStart + (range > thumb ? travel * position / (range - thumb) : 0);
    return g;
}

wxRect OwnScrollBar::Span(int start, int length) const
{
    const wxSize size = GetClientSize();
    return IsVertical() ? wxRect(0, start, size.x, length) : wxRect(start, 0, length, size.y);
}

wxRect OwnScrollBar::GetPartRect(int part) const
{
    const Geometry g = Measure();
    const int end = g.trackStart + g.trackLength;
    switch (part) {
    case PART_LINE_UP:
        return Span(0, g.trackStart);
    case PART_LINE_DOWN:
        // The track starts where the first arrow ends, so trackStart is also the length of an
        // arrow button.
        return Span(end, g.trackStart);
    case PART_PAGE_UP:
        // Without a thumb this part takes the whole track, so that the track is still painted.
        return g.thumbLength > 0 ? Span(g.trackStart, g.thumbStart - g.trackStart) : Span(g.trackStart, g.trackLength);
    case PART_PAGE_DOWN:
        return g.thumbLength > 0 ? Span(g.thumbStart + g.thumbLength, end - g.thumbStart - g.thumbLength) : wxRect();
    case PART_THUMB:
        return g.thumbLength > 0 ? Span(g.thumbStart, g.thumbLength) : wxRect();
    default:
        return wxRect();
    }
}

int OwnScrollBar::HitTest(const wxPoint& point) const
{
    for (const int part : {PART_THUMB, PART_LINE_UP, PART_LINE_DOWN, PART_PAGE_UP, PART_PAGE_DOWN})
        if (GetPartRect(part).Contains(point))
            return part;
    return PART_NONE;
}

int OwnScrollBar::PositionForThumb(int thumbStart) const
{
    const Geometry g = Measure();
    const int travel = g.trackLength - g.thumbLength;
    const int span = m_target->GetScrollRange(m_orientation) - m_target->GetScrollThumb(m_orientation);
    if (travel <= 0 || span <= 0)
        return 0;
    const int offset = std::clamp(thumbStart - g.trackStart, 0, travel);
    // The reverse of the thumb placement in Measure; half the travel is added to round to the
    // nearest position. With travel 152 and span 900, offset 77 gives (69300 + 76) / 152 = 456,
    // where plain division would give 455.
    return (offset * span + travel / 2) / travel;
}

void OwnScrollBar::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    const bool usable = CanScroll();
    for (const int part : {PART_LINE_UP, PART_LINE_DOWN, PART_PAGE_UP, PART_PAGE_DOWN, PART_THUMB}) {
        const wxRect rect = GetPartRect(part);
        if (rect.IsEmpty())
            continue;
        int state = 0;
        // Disabled goes before pressed, and pressed before hot.
        if (!usable)
            state = STATE_DISABLED;
        else if (part == m_pressed)
            state = STATE_PRESSED;
        else if (part == m_hot)
            state = STATE_HOT;
        m_painter(dc, rect, part, state, !IsVertical());
    }
}

void OwnScrollBar::OnLeftDown(wxMouseEvent& event)
{
    m_mouse = event.GetPosition();
    const int part = HitTest(m_mouse);
    if (part == PART_NONE || !CanScroll())
        return;
    m_pressed = part;
    // The capture keeps motion and the button's release coming here when the mouse leaves the bar.
    if (!HasCapture())
        CaptureMouse();
    if (part == PART_THUMB) {
        // Keeps the thumb from jumping to the mouse: pressed at 97 with the thumb at 92, the grab
        // is 5, and OnMotion takes it off again.
        m_grab = Along(m_mouse) - Measure().thumbStart;
        // Starting from the current position, a release without a move reports that position
        // unchanged.
        m_dragPosition = m_target->GetScrollPos(m_orientation);
    } else {
        Step();
        m_repeat.StartOnce(kFirstRepeatMs);
    }
    Refresh(false);
}

void OwnScrollBar::Step()
{
    // A page area stops once the thumb has reached the mouse.
    if (HitTest(m_mouse) != m_pressed)
        return;
    static const wxEventType types[] = {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                                        wxEVT_SCROLLWIN_PAGEDOWN};
    // The table is indexed by the part's value, so its order must match parts 0 to 3. PART_NONE
    // and PART_THUMB lie outside it; both callers keep them away from here.
    Send(types[m_pressed], m_target->GetScrollPos(m_orientation));
}

void OwnScrollBar::OnRepeat(wxTimerEvent& /*event*/)
{
    if (m_pressed == PART_NONE || m_pressed == PART_THUMB)
        return;
    Step();
    // Set again even when Step did nothing, so that repeating resumes once the mouse is back over
    // the pressed part.
    m_repeat.StartOnce(kRepeatMs);
}

void OwnScrollBar::OnMotion(wxMouseEvent& event)
{
    m_mouse = event.GetPosition();
    if (m_pressed == PART_THUMB) {
        const int position = PositionForThumb(Along(m_mouse) - m_grab);
        // Several pixels may map to one position; the target hears only of changes.
        if (position != m_dragPosition) {
            m_dragPosition = position;
            Send(wxEVT_SCROLLWIN_THUMBTRACK, position);
        }
        return;
    }
    // The hot part stays as it is while another part is pressed.
    if (m_pressed == PART_NONE)
        SetHot(HitTest(m_mouse));
}

void OwnScrollBar::OnLeftUp(wxMouseEvent& event)
{
    m_mouse = event.GetPosition();
    if (m_pressed == PART_THUMB)
        Send(wxEVT_SCROLLWIN_THUMBRELEASE, m_dragPosition);
    EndPress();
}

void OwnScrollBar::OnLeave(wxMouseEvent& /*event*/)
{
    if (m_pressed == PART_NONE)
        SetHot(PART_NONE);
}

void OwnScrollBar::OnCaptureLost(wxMouseCaptureLostEvent& /*event*/)
{
    // The capture is already gone, so there is nothing to release as in EndPress. A drag cut off
    // this way sends no thumb release event.
    m_pressed = PART_NONE;
    m_repeat.Stop();
    Refresh(false);
}

void OwnScrollBar::EndPress()
{
    m_repeat.Stop();
    if (HasCapture())
        ReleaseMouse();
    m_pressed = PART_NONE;
    Refresh(false);
}

void OwnScrollBar::SetHot(int part)
{
    if (part == m_hot)
        return;
    m_hot = part;
    Refresh(false);
}

void OwnScrollBar::Send(wxEventType type, int position)
{
    wxScrollWinEvent event(type, position, m_orientation);
    event.SetEventObject(m_target);
    // The target's handlers run before this returns, so the repaint that follows shows the
    // position they have set.
    m_target->GetEventHandler()->ProcessEvent(event);
    Refresh(false);
}

}  // namespace platform

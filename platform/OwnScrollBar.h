#pragma once

// A scroll bar the program draws itself (the desktop's bars take no
// colours): it shows a window's scroll state and sends that window the
// toolkit's scroll events for arrows, page areas and thumb drags, with
// repeat while a button is held and hot tracking under the mouse. Its parts
// are painted by whoever made it.

#include <functional>

#include <wx/timer.h>
#include <wx/window.h>

namespace platform {

class OwnScrollBar : public wxWindow {
public:
    // Parts and states as the painter receives them.
    enum Part { PART_NONE = -1, PART_LINE_UP = 0, PART_LINE_DOWN = 1, PART_PAGE_UP = 2, PART_PAGE_DOWN = 3,
                PART_THUMB = 5 };
    enum State { STATE_PRESSED = 1, STATE_DISABLED = 4, STATE_HOT = 64 };
    using Painter = std::function<void(wxDC& dc, const wxRect& rect, int part, int state, bool horizontal)>;

    // A bar of `target` in `orientation` (wxVERTICAL or wxHORIZONTAL), a
    // child of `parent`.
    OwnScrollBar(wxWindow* parent, wxWindow* target, int orientation, Painter painter);

    wxWindow* GetTarget() const { return m_target; }
    bool IsVertical() const { return m_orientation == wxVERTICAL; }
    // The bar is usable: the range is larger than the visible part.
    bool CanScroll() const;
    // The part's rectangle; empty for the thumb of a bar that cannot scroll.
    wxRect GetPartRect(int part) const;
    int HitTest(const wxPoint& point) const;

private:
    struct Geometry {
        int trackStart = 0;
        int trackLength = 0;
        int thumbStart = 0;
        int thumbLength = 0;
    };
    Geometry Measure() const;
    int Along(const wxPoint& point) const { return IsVertical() ? point.y : point.x; }
    // The part's rectangle from positions along the bar.
    wxRect Span(int start, int length) const;
    // The scroll position for a thumb whose start lies at `thumbStart`.
    int PositionForThumb(int thumbStart) const;

    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnRepeat(wxTimerEvent& event);
    // The action of the pressed part, once.
    void Step();
    void Send(wxEventType type, int position);
    void EndPress();
    void SetHot(int part);

    wxWindow* m_target;
    int m_orientation;
    Painter m_painter;
    wxTimer m_repeat;
    int m_pressed = PART_NONE;
    int m_hot = PART_NONE;
    wxPoint m_mouse;
    // The distance from the thumb's start to the mouse while dragging.
    int m_grab = 0;
    int m_dragPosition = 0;
};

}  // namespace platform

/*
 * Drives an OwnScrollBar beside a real wxScrolledWindow with made-up mouse events and checks three
 * things: where the window has scrolled to, which scroll events it received, and which parts the
 * bar painted in which state. The bar's paint callback and the handlers bound to the window append
 * to vectors in the fixture, and the tests compare those. Painting and the repeat while a button
 * is held need the event loop, so such checks pump events until they hold or time runs out.
 */
#include "platform/OwnScrollBar.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>

#include "tests/support/Screenshot.h"

namespace platform {
namespace {

struct FrameDeleter {
    // wxWidgets frames are closed with Destroy(), not delete, so that events still pending for
    // them can be dealt with. The window and the bar are children of the frame and go with it,
    // which is why the fixture keeps plain pointers to them.
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

// A scrolled window 2000 pixels tall in 10-pixel lines, shown 200 high,
// with one of our bars beside it that records what it paints.
class BarFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame.reset(new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(300, 300)));
        target = new wxScrolledWindow(frame.get(), wxID_ANY, wxPoint(0, 0), wxSize(200, 200), wxVSCROLL);
        target->SetScrollbars(10, 10, 20, 200);
        bar = new OwnScrollBar(frame.get(), target, wxVERTICAL,
                               [this](wxDC&, const wxRect&, int part, int state, bool horizontal) {
                                   // Records each painted part with its state and draws nothing.
                                   painted.push_back({part, state});
                                   EXPECT_FALSE(horizontal);
                               });
        // Placed at x = 200, directly right of the 200 pixel wide window and as tall as it.
        bar->SetSize(200, 0, 17, 200);
        target->Bind(wxEVT_SCROLLWIN_THUMBTRACK, [this](wxScrollWinEvent& event) {
            tracked.push_back(event.GetPosition());
            // Without Skip() the event would end here and the window's own handler would not
            // scroll to the new position.
            event.Skip();
        });
        target->Bind(wxEVT_SCROLLWIN_THUMBRELEASE, [this](wxScrollWinEvent& event) {
            released.push_back(event.GetPosition());
            event.Skip();
        });
        frame->Show();
        // Mapped by the window manager and focused: the bar can take the
        // pointer then.
        olvex::test::PumpWindowsUntil(
            [this] { return frame->IsActive() && bar->IsShownOnScreen() && target->GetScrollThumb(wxVERTICAL) > 0; },
            5000);
    }

    void Mouse(wxEventType type, const wxPoint& point)
    {
        // Handed straight to the bar's handler, so its effect on the scroll position can be
        // checked as soon as this returns; the real pointer is not moved.
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
    }
    static wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    int Top() const { return target->GetViewStart().y; }
    // Whether a paint since the last look showed `part` in `state`.
    bool Painted(int part, int state)
    {
        // The record is not emptied here, so an earlier paint satisfies the check as well. A test
        // that needs a fresh one clears `painted` first.
        return olvex::test::PumpWindowsUntil(
            [&] {
                for (const auto& [p, s] : painted)
                    if (p == part && s == state)
                        return true;
                return false;
            },
            5000);
    }

    std::unique_ptr<wxFrame, FrameDeleter> frame;
    wxScrolledWindow* target = nullptr;
    OwnScrollBar* bar = nullptr;
    std::vector<std::pair<int, int>> painted;
    std::vector<int> tracked, released;
};

TEST_F(BarFixture, ArrowsAndPageAreasScrollTheWindow)
{
    // Measured in scroll lines, the same unit as Top(), so the two can be compared directly.
    const int page = target->GetScrollThumb(wxVERTICAL);
    ASSERT_GT(page, 1);
    // The arrows are squares as wide as the bar, 17 pixels. In a bar 200 high the lower one starts
    // at 200 - 17 = 183, which leaves 17 to 182 for the track.
    EXPECT_EQ(bar->GetPartRect(OwnScrollBar::PART_LINE_UP), wxRect(0, 0, 17, 17));
    EXPECT_EQ(bar->GetPartRect(OwnScrollBar::PART_LINE_DOWN), wxRect(0, 183, 17, 17));
    EXPECT_EQ(bar->GetPartRect(OwnScrollBar::PART_THUMB).y, 17) << "at the top";

    // Worked out once, before scrolling: the page area shrinks as the thumb comes down, and the
    // mouse has to stay where it was.
    const wxPoint pageDown = Centre(bar->GetPartRect(OwnScrollBar::PART_PAGE_DOWN));
    Mouse(wxEVT_LEFT_DOWN, pageDown);
    EXPECT_EQ(Top(), page);
    EXPECT_TRUE(Painted(OwnScrollBar::PART_PAGE_DOWN, OwnScrollBar::STATE_PRESSED));
    // Held, the page area repeats until the thumb reaches the mouse.
    EXPECT_TRUE(olvex::test::PumpWindowsUntil(
        [&] { return bar->GetPartRect(OwnScrollBar::PART_THUMB).Contains(pageDown); }, 10000));
    Mouse(wxEVT_LEFT_UP, pageDown);
    EXPECT_GT(Top(), page);
    EXPECT_EQ(Top() % page, 0) << "whole pages";
    const int held = Top();

    const wxPoint lineDown = Centre(bar->GetPartRect(OwnScrollBar::PART_LINE_DOWN));
    Mouse(wxEVT_LEFT_DOWN, lineDown);
    Mouse(wxEVT_LEFT_UP, lineDown);
    EXPECT_EQ(Top(), held + 1);
    const wxPoint lineUp = Centre(bar->GetPartRect(OwnScrollBar::PART_LINE_UP));
    Mouse(wxEVT_LEFT_DOWN, lineUp);
    Mouse(wxEVT_LEFT_UP, lineUp);
    const wxPoint pageUp = Centre(bar->GetPartRect(OwnScrollBar::PART_PAGE_UP));
    Mouse(wxEVT_LEFT_DOWN, pageUp);
    Mouse(wxEVT_LEFT_UP, pageUp);
    // One line down and one line up cancel out, so the single page up leaves held - page.
    EXPECT_EQ(Top(), held - page);
    // Arrows and page areas scroll without thumb events; those belong to dragging.
    EXPECT_TRUE(tracked.empty());
}

TEST_F(BarFixture, TheThumbDragsTheWindowAlongAndHotTrackingShows)
{
    const wxRect thumb = bar->GetPartRect(OwnScrollBar::PART_THUMB);
    Mouse(wxEVT_MOTION, Centre(thumb));
    EXPECT_TRUE(Painted(OwnScrollBar::PART_THUMB, OwnScrollBar::STATE_HOT));

    Mouse(wxEVT_LEFT_DOWN, Centre(thumb));
    Mouse(wxEVT_MOTION, Centre(thumb) + wxPoint(0, 40));
    // Neither the hover nor the press has sent a track event; the one here comes from the move.
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_GT(tracked.back(), 0);
    EXPECT_EQ(Top(), tracked.back()) << "the window follows the thumb";
    // Far below the bar, so the position has to be limited.
    Mouse(wxEVT_MOTION, Centre(thumb) + wxPoint(0, 1000));
    // The last position that still fills the window: with a range of 200 and a page of 20 it would
    // be 180.
    const int bottom = target->GetScrollRange(wxVERTICAL) - target->GetScrollThumb(wxVERTICAL);
    EXPECT_EQ(tracked.back(), bottom) << "held at the end of the track";
    Mouse(wxEVT_LEFT_UP, Centre(thumb) + wxPoint(0, 1000));
    EXPECT_EQ(released, std::vector<int>{bottom});
    EXPECT_EQ(Top(), bottom);
    // GetBottom() is the last row inside the rectangle, so 182 touches the lower arrow, which
    // starts at 183.
    EXPECT_EQ(bar->GetPartRect(OwnScrollBar::PART_THUMB).GetBottom(), 182) << "the thumb at the end of the track";
}

TEST_F(BarFixture, ABarWithNothingToScrollIsDisabled)
{
    // Now 10 lines of 10 pixels, 100 in all, which fit into the 200 pixel high window.
    target->SetScrollbars(10, 10, 10, 10);
    bar->Refresh();
    EXPECT_FALSE(bar->CanScroll());
    EXPECT_TRUE(bar->GetPartRect(OwnScrollBar::PART_THUMB).IsEmpty());
    // Drops the paints from before the change, so that the disabled arrow must come from a new
    // one.
    painted.clear();
    EXPECT_TRUE(Painted(OwnScrollBar::PART_LINE_UP, OwnScrollBar::STATE_DISABLED));
    Mouse(wxEVT_LEFT_DOWN, wxPoint(8, 8));
    Mouse(wxEVT_LEFT_UP, wxPoint(8, 8));
    EXPECT_EQ(Top(), 0);
}

}  // namespace
}  // namespace platform

/*
 * Tests the swap of a scrolled window's GTK scroll bars for themed ones, and the way back. The
 * fixture puts a 200 by 200 window inside a panel, notes its client size while the desktop's bars
 * are still there, and only then turns the themed bars on. Layout happens in the event loop, so a
 * test that changes the theme pumps events before it reads geometry. Mouse input goes straight to
 * a bar's event handler, and its effect is read from the target's own scroll state.
 */
#include <memory>

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include "QORThemes/scrollbars.h"
#include "QORThemes/themedscrollbars.h"
#include "platform/OwnScrollBar.h"
#include "tests/QORThemes/ThemeFixture.h"
#include "tests/support/Screenshot.h"

namespace qorThemes {
namespace {

// A top-level window goes through Destroy, which lets the toolkit delete it once its pending
// events are handled; a plain delete could leave such events pointing at a dead frame.
struct FrameDeleter {
    void operator()(wxFrame* frame) const { frame->Destroy(); }
};

class ThemedScrollBarsTest : public BuiltInThemes {
protected:
    void SetUp() override
    {
        BuiltInThemes::SetUp();
        frame.reset(new wxFrame(nullptr, wxID_ANY, "Scrolled sample", wxDefaultPosition, wxSize(320, 320)));
        panel = new wxPanel(frame.get());
        target = new wxScrolledWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(200, 200), wxVSCROLL | wxHSCROLL);
        target->SetScrollbars(10, 10, 100, 100);
        target->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(target);
            target->DoPrepareDC(dc);
            for (int line = 0; line < 100; ++line)
                dc.DrawText(wxString::Format("Line %d of the scrolled sample", line), 4, line * 20);
        });
        frame->Show();
        Settle();
        // Taken before the themed bars go on, because the Classic test compares with it to see
        // that the desktop's layout is back.
        nativeClient = target->GetClientSize();
        ThemableControl::EnableThemedScrollBars(target);
        Settle();
    }
    void TearDown() override
    {
        frame.reset();
        BuiltInThemes::TearDown();
    }
    // Lets the toolkit lay the window out again.
    void Settle()
    {
        // Themed bars are 17 pixels thick, so the client area has finished shrinking at 200 - 17 =
        // 183 each way. The outcome of the wait is dropped: a timeout fails nothing here and shows
        // up in the assertions that follow.
        olvex::test::PumpWindowsUntil(
            [this] {
                const ThemedScrollBars* bars = ThemedScrollBars::Find(target);
                const bool themed = bars != nullptr && AreThemedScrollBarsInUse();
                return target->IsShownOnScreen() &&
                       (!themed || target->GetClientSize() == wxSize(200 - 17, 200 - 17));
            },
            5000);
        // A condition that is never met pumps events for the whole time limit, so follow-up layout
        // and painting can run too.
        olvex::test::PumpWindowsUntil([] { return false; }, 50);
    }
    platform::OwnScrollBar* Bar(int orientation) { return ThemedScrollBars::Find(target)->GetBar(orientation); }
    void Press(platform::OwnScrollBar* bar, const wxPoint& at, const wxPoint& release)
    {
        // The motion is sent with the button held, as in a real drag. A plain click passes the
        // same point twice, so the pointer does not move between press and release.
        for (const auto& [type, point] : {std::make_pair(wxEVT_LEFT_DOWN, at), std::make_pair(wxEVT_MOTION, release),
                                          std::make_pair(wxEVT_LEFT_UP, release)}) {
            wxMouseEvent event(type);
            event.SetPosition(point);
            event.SetLeftDown(type != wxEVT_LEFT_UP);
            bar->GetEventHandler()->ProcessEvent(event);
        }
    }
    static wxPoint Centre(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
    bool NativeBarShown() const
    {
        return gtk_widget_get_child_visible(gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(target->m_widget)));
    }

    std::unique_ptr<wxFrame, FrameDeleter> frame;
    wxPanel* panel = nullptr;
    wxScrolledWindow* target = nullptr;
    wxSize nativeClient;
};

TEST_F(ThemedScrollBarsTest, OurBarsStandBesideTheClientAreaAndScrollIt)
{
    ASSERT_NE(ThemedScrollBars::Find(target), nullptr);
    platform::OwnScrollBar* vertical = Bar(wxVERTICAL);
    platform::OwnScrollBar* horizontal = Bar(wxHORIZONTAL);
    ASSERT_TRUE(vertical->IsShown());
    ASSERT_TRUE(horizontal->IsShown());
    EXPECT_EQ(vertical->GetParent(), panel) << "a sibling, not scrolled with the content";
    EXPECT_EQ(target->GetClientSize(), wxSize(183, 183)) << "the client area gave up the strips";
    EXPECT_EQ(vertical->GetRect(), wxRect(193, 10, 17, 183));
    EXPECT_EQ(horizontal->GetRect(), wxRect(10, 193, 183, 17));
    const wxWindow* corner = panel->FindWindow("scrollBarCorner");
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->IsShown());
    EXPECT_EQ(corner->GetRect(), wxRect(193, 193, 17, 17)) << "the square where both bars meet";
    EXPECT_FALSE(NativeBarShown());

    // Thumb size and view start are both counted in scroll units of 10 pixels, so one page down
    // from 0 must land exactly on this value.
    const int page = target->GetScrollThumb(wxVERTICAL);
    const wxPoint pageDown = Centre(vertical->GetPartRect(platform::OwnScrollBar::PART_PAGE_DOWN));
    Press(vertical, pageDown, pageDown);
    EXPECT_EQ(target->GetViewStart().y, page);
    olvex::test::SaveThemedScreenshots(frame.get(), "ScrolledSample");
    const wxPoint thumb = Centre(horizontal->GetPartRect(platform::OwnScrollBar::PART_THUMB));
    Press(horizontal, thumb, thumb + wxPoint(30, 0));
    EXPECT_GT(target->GetViewStart().x, 0) << "the thumb drag scrolled the window";
    EXPECT_EQ(target->GetScrollPos(wxHORIZONTAL), target->GetViewStart().x) << "the toolkit reads the same state";
}

TEST_F(ThemedScrollBarsTest, TheDesktopsBarsComeBackInPlaceUnderClassic)
{
    target->Scroll(3, 7);
    Select("Classic");
    Settle();
    // Under Classic the bars are hidden but stay attached; Bar would dereference null if they were
    // removed.
    EXPECT_FALSE(Bar(wxVERTICAL)->IsShown());
    EXPECT_FALSE(Bar(wxHORIZONTAL)->IsShown());
    EXPECT_EQ(target->GetClientSize(), nativeClient);
    EXPECT_EQ(target->GetViewStart(), wxPoint(3, 7)) << "the scroll position stays";
    EXPECT_TRUE(NativeBarShown());

    Select("Slate");
    Settle();
    EXPECT_TRUE(Bar(wxVERTICAL)->IsShown());
    EXPECT_EQ(target->GetClientSize(), wxSize(183, 183));
    EXPECT_EQ(target->GetViewStart(), wxPoint(3, 7));

    // Nothing left to scroll: no bar and no strip.
    target->SetScrollbars(10, 10, 5, 5);
    Settle();
    EXPECT_FALSE(Bar(wxVERTICAL)->IsShown());
    EXPECT_TRUE(olvex::test::PumpWindowsUntil([this] { return target->GetClientSize() == wxSize(200, 200); }, 5000));

    const std::size_t attached = ThemedScrollBars::CountAttached();
    const size_t children = panel->GetChildren().size();
    // Destroy deletes a child window at once, so the counts can be read without pumping events.
    // The four children gone are the window, its two bars and the corner. The target pointer
    // dangles from here on, and TearDown touches only the frame.
    target->Destroy();
    EXPECT_EQ(ThemedScrollBars::CountAttached(), attached - 1);
    EXPECT_EQ(panel->GetChildren().size(), children - 4) << "the bars and their corner went with the window";
}

}  // namespace
}  // namespace qorThemes

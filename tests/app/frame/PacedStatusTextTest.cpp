/*
 * Posts status texts to a PacedStatusText with a short interval and records what it shows. The
 * first text goes out at once, later ones replace each other until the timer fires, and Drop
 * discards the one waiting. The timer needs the event loop, so the tests decide when time counts
 * by pumping events.
 */
#include "app/frame/PacedStatusText.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Screenshot.h"

namespace {

using olvex::test::PumpWindowsUntil;

constexpr std::chrono::milliseconds kInterval{30};

struct Shown {
    PacedStatusText pacer{[this](const wxString& text) { texts.push_back(text); }, kInterval};
    std::vector<wxString> texts;
};

// Pumps until a timer started now, after the pacer's, has fired: the
// pacer's has fired before it.
void PumpPastTheInterval()
{
    wxEvtHandler probe;
    bool fired = false;
    wxTimer timer(&probe);
    probe.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { fired = true; });
    timer.StartOnce(static_cast<int>(kInterval.count()));
    ASSERT_TRUE(PumpWindowsUntil([&] { return fired; }, 5000));
}

TEST(PacedStatusText, ShowsTheFirstAtOnceThenOnlyTheLatestEachInterval)
{
    Shown shown;
    shown.pacer.Post("Searching...");
    EXPECT_EQ(shown.texts, std::vector<wxString>{"Searching..."}) << "the first at once";
    // No events are pumped in this loop, so the timer cannot fire between the posts, however slow
    // the machine.
    for (int i = 0; i < 100; ++i)
        shown.pacer.Post(wxString::Format("Searching: /f%d", i));
    EXPECT_EQ(shown.texts.size(), 1u) << "the rest wait for the interval";
    ASSERT_TRUE(PumpWindowsUntil([&] { return shown.texts.size() == 2; }, 5000));
    EXPECT_EQ(shown.texts.back(), "Searching: /f99");
    PumpPastTheInterval();
    EXPECT_EQ(shown.texts.size(), 2u) << "nothing new, nothing shown";
    shown.pacer.Post("Searching: /g");
    EXPECT_EQ(shown.texts.back(), "Searching: /g") << "after a quiet interval, at once again";
}

TEST(PacedStatusText, ATextShownByOtherMeansDropsTheOneWaiting)
{
    Shown shown;
    shown.pacer.Post("Searching: /a");
    shown.pacer.Post("Searching: /b");
    shown.pacer.Drop();  // "Ready" took the status bar
    // Gives the dropped "/b" the time in which it would have been shown.
    PumpPastTheInterval();
    EXPECT_EQ(shown.texts, std::vector<wxString>{"Searching: /a"});
}

}  // namespace

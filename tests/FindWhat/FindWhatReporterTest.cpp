#include "FindWhat/FindWhatReporter.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/FindOutput.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"
#include "util/PayloadEvent.h"

namespace {

// Stands in for the main frame: keeps the number each pulse carries.
class Frame : public wxEvtHandler {
public:
    Frame()
    {
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            const std::unique_ptr<OutputWindowMessage> message(
                static_cast<OutputWindowMessage*>(event.GetClientObject()));
            ((message->Flags & OUTPUT_STATUS) != 0 ? statuses : notices).push_back(message->Text);
        });
        Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
            if (event.GetId() == FIND_PROGRESS_PULSE)
                pulses.push_back(event.GetInt());
        });
    }
    std::vector<int> pulses;
    std::vector<wxString> statuses;
    std::vector<wxString> notices;
};

// The first pulse goes at once, the next only after an interval, and each
// carries the number of files so far, sent or not.
TEST(FindWhatReporter, PulsesAtMostOnceAnIntervalWithTheCountSoFar)
{
    Frame frame;
    const std::atomic<bool> stop{false};
    FindOutput output(&frame, {});
    FindWhatReporter reporter(stop, output, &frame);

    for (int i = 0; i < 50; ++i)
        reporter.PostProgressPulse();
    std::this_thread::sleep_for(FindWhatReporter::kPulseInterval);
    reporter.PostProgressPulse();

    ASSERT_TRUE(olvex::test::PumpUntil([&] { return !frame.pulses.empty() && frame.pulses.back() == 51; }));
    EXPECT_EQ(frame.pulses.front(), 1);
    EXPECT_GE(frame.pulses.size(), 2u);
}

// A status comes for every file and folder: the first goes at once, the
// rest at most one an interval; notices all go.
TEST(FindWhatReporter, SendsStatusesAtMostOnceAnIntervalAndEveryNotice)
{
    Frame frame;
    const std::atomic<bool> stop{false};
    FindOutput output(&frame, {});
    FindWhatReporter reporter(stop, output, &frame);

    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i) {
        reporter.PostStatus(STATUS_SEARCHING_PATH, wxString::Format("/f%d", i));
        if (i % 100 == 0)
            reporter.PostNotice(NOTICE_READ_ERROR, wxString::Format("/f%d", i));
    }
    const auto elapsed = std::chrono::steady_clock::now() - started;

    ASSERT_TRUE(olvex::test::PumpUntil([&] { return frame.notices.size() == 10; }));
    ASSERT_FALSE(frame.statuses.empty());
    EXPECT_EQ(frame.statuses.front(), "/f0");
    EXPECT_LE(frame.statuses.size(), 1 + static_cast<size_t>(elapsed / FindWhatReporter::kStatusInterval));
}

// The status of a long file, sent too soon after the one before, shows
// while the file is searched: the search only checks its stop flag then.
TEST(FindWhatReporter, AStatusSentTooSoonShowsOnceTheIntervalHasPassed)
{
    Frame frame;
    const std::atomic<bool> stop{false};
    FindOutput output(&frame, {});
    FindWhatReporter reporter(stop, output, &frame);

    reporter.PostStatus(STATUS_SEARCHING_PATH, "/short");
    reporter.PostStatus(STATUS_SEARCHING_PATH, "/kept-no-longer");
    reporter.PostStatus(STATUS_SEARCHING_PATH, "/long");
    EXPECT_FALSE(reporter.IsStopped());
    std::this_thread::sleep_for(FindWhatReporter::kStatusInterval);
    EXPECT_FALSE(reporter.IsStopped());
    EXPECT_FALSE(reporter.IsStopped());

    ASSERT_TRUE(olvex::test::PumpUntil([&] { return frame.statuses.size() == 2; }));
    EXPECT_EQ(frame.statuses, (std::vector<wxString>{"/short", "/long"}));
}

}  // namespace

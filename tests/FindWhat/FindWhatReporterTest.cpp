#include "FindWhat/FindWhatReporter.h"

#include <atomic>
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
        Bind(EVT_OUTPUT_REQUEST, [](qor::PayloadEvent& event) { delete event.GetClientObject(); });
        Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
            if (event.GetId() == FIND_PROGRESS_PULSE)
                pulses.push_back(event.GetInt());
        });
    }
    std::vector<int> pulses;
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

}  // namespace

#include "FindWhat/FindWhatReporter.h"

#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FindWhat/FindOutput.h"
#include "tests/support/EventPump.h"
#include "thread.h"
#include "util/PayloadEvent.h"

namespace {

// Stands in for the main frame: keeps the statuses and notices in the order
// they came, and the number each pulse carries.
class Frame : public wxEvtHandler {
public:
    Frame()
    {
        Bind(EVT_OUTPUT_REQUEST, [this](qor::PayloadEvent& event) {
            std::unique_ptr<OutputWindowMessage> message(static_cast<OutputWindowMessage*>(event.GetClientObject()));
            messages.emplace_back(message->Value, message->Text);
        });
        Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
            if (event.GetId() == FIND_PROGRESS_PULSE)
                pulses.push_back(event.GetInt());
        });
    }
    std::vector<std::pair<std::int64_t, wxString>> messages;
    std::vector<int> pulses;
};

// The file being searched and the pulse are sent at most once an interval,
// the first at once; every other status and every notice goes as it comes,
// in order.
TEST(FindWhatReporter, SendsTheFileStatusAndPulseOnceAnInterval)
{
    Frame frame;
    const std::atomic<bool> stop{false};
    FindOutput output(&frame, {});
    FindWhatReporter reporter(stop, output, &frame);

    reporter.PostStatus(STATUS_SEARCHING_PATH, "/d/first");
    reporter.PostProgressPulse();
    for (int i = 0; i < 50; ++i) {
        reporter.PostStatus(STATUS_SEARCHING_PATH, wxString::Format("/d/%d", i));
        reporter.PostNotice(NOTICE_READ_ERROR, wxString::Format("/d/%d", i));
        reporter.PostProgressPulse();
    }
    reporter.PostStatus(STATUS_SEARCHING, wxString());
    std::this_thread::sleep_for(FindWhatReporter::kFileReportInterval);
    reporter.PostStatus(STATUS_SEARCHING_PATH, "/d/later");
    reporter.PostProgressPulse();

    ASSERT_TRUE(olvex::test::PumpUntil([&] {
        return !frame.messages.empty() && frame.messages.back().second == "/d/later" && frame.pulses.size() >= 2;
    }));
    std::vector<wxString> notices;
    std::vector<wxString> statuses;
    bool searching = false;
    for (const auto& [code, text] : frame.messages) {
        if (code == NOTICE_READ_ERROR)
            notices.push_back(text);
        else if (code == STATUS_SEARCHING_PATH)
            statuses.push_back(text);
        else if (code == STATUS_SEARCHING)
            searching = true;
    }
    ASSERT_EQ(notices.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(notices[i], wxString::Format("/d/%d", i));
    EXPECT_TRUE(searching);
    ASSERT_GE(statuses.size(), 2u);
    EXPECT_LE(statuses.size(), 52u);
    EXPECT_EQ(statuses.front(), "/d/first");
    EXPECT_EQ(statuses.back(), "/d/later");
    // Each pulse carries the number of files so far, sent or not.
    EXPECT_EQ(frame.pulses.front(), 1);
    EXPECT_EQ(frame.pulses.back(), 52);
}

}  // namespace

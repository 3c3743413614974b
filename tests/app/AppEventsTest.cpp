/*
 * Checks how the two application events reach a wxEvtHandler: SendIpcRequest calls the handler
 * before it returns and reports whether the event was taken, while PostSearchStatus only queues
 * its event. Receiver binds one lambda to both types and counts each call before deciding whether
 * to keep the event. A posted event therefore shows up only after PumpUntil has turned the event
 * loop.
 */
#include <vector>

#include <gtest/gtest.h>
#include <wx/event.h>

#include "app/AppEvents.h"
#include "app/AppIds.h"
#include "tests/support/EventPump.h"

namespace {

// A copy of the fields, since the event itself does not outlast its handling.
struct Received {
    wxEventType type;
    int id;
    int value;
    wxString text;
};

// Records what reaches it; `ignore` makes it skip every event unread.
class Receiver : public wxEvtHandler {
public:
    explicit Receiver(bool ignore)
    {
        for (const auto& type : {EVT_SEARCH_STATUS, EVT_IPC_REQUEST})
            Bind(type, [this, ignore](qor::PayloadEvent& event) {
                ++calls;
                if (ignore) {
                    // Skip marks the event as not handled, which is why SendIpcRequest returns
                    // false for an ignoring receiver.
                    event.Skip();
                    return;
                }
                received.push_back({event.GetEventType(), event.GetId(), event.GetInt(), event.GetString()});
            });
    }

    int calls = 0;
    std::vector<Received> received;
};

TEST(AppEventsTest, PostedEventsArriveLaterIpcRequestsAtOnce)
{
    Receiver receiver(false);
    EXPECT_TRUE(SendIpcRequest(&receiver, IPC_ID_FWPATHADD, "/a\r\n/b\r\n"));
    ASSERT_EQ(receiver.received.size(), 1u);
    EXPECT_EQ(receiver.received[0].type, EVT_IPC_REQUEST);
    EXPECT_EQ(receiver.received[0].id, IPC_ID_FWPATHADD);
    EXPECT_EQ(receiver.received[0].text, "/a\r\n/b\r\n");

    PostSearchStatus(&receiver);
    EXPECT_EQ(receiver.received.size(), 1u);  // queued, not yet handled
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return receiver.received.size() == 2; }));

    const Received& status = receiver.received[1];
    EXPECT_EQ(status.type, EVT_SEARCH_STATUS);
    EXPECT_EQ(status.id, wxID_ANY);
    EXPECT_EQ(status.value, 1);
}

// Nothing of the events outlives them when the receiver ignores them or there
// is none (the leak checker watches the test program).
TEST(AppEventsTest, IgnoredOrUnsentEventsLeaveNothingBehind)
{
    Receiver ignoring(true);
    EXPECT_FALSE(SendIpcRequest(&ignoring, IPC_ID_FWSTRING, "text"));
    PostSearchStatus(&ignoring);
    // Two calls are the request sent at once and the queued status; waiting for both empties the
    // queue before the receiver goes.
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return ignoring.calls == 2; }));
    EXPECT_TRUE(ignoring.received.empty());

    EXPECT_FALSE(SendIpcRequest(nullptr, IPC_ID_DISCONNECT, ""));
    PostSearchStatus(nullptr);
}

}  // namespace

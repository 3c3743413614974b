#include "tests/protocols/NetEventRecorder.h"

#include "tests/support/EventPump.h"
#include "thread.h"

namespace olvex::test {

NetEventRecorder::NetEventRecorder()
{
    Bind(qorEVT_NET_COMMAND, [this](qor::PayloadEvent& event) {
        std::unique_ptr<wxClientData> payload(event.GetClientObject());
        auto* data = dynamic_cast<qor::NetEventData*>(payload.get());
        if (data == nullptr)
            return;
        payload.release();
        events.push_back({event.GetId(), std::unique_ptr<qor::NetEventData>(data)});
    });
    Bind(qorEVT_THREAD_COMMAND, [this](qor::PayloadEvent& event) {
        std::unique_ptr<wxClientData> payload(event.GetClientObject());
        if (event.GetId() == qor::THREAD_EVENT_STARTED)
            ++started;
        else if (event.GetId() == qor::THREAD_EVENT_EXITED)
            ++exited;
    });
}

NetEventRecorder::~NetEventRecorder()
{
    // Payloads still queued are freed by their handlers.
    PumpFor(std::chrono::milliseconds(0));
}

std::vector<int> NetEventRecorder::Ids() const
{
    std::vector<int> ids;
    for (const Received& received : events)
        ids.push_back(received.id);
    return ids;
}

bool NetEventRecorder::WaitForEvents(size_t count)
{
    return PumpUntil([&] { return events.size() >= count; });
}

}  // namespace olvex::test

#include "tests/protocols/NetEventRecorder.h"

#include "Net/NetEventTypes.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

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
    Bind(qorEVT_NET_LOG, [this](qor::PayloadEvent& event) {
        std::unique_ptr<wxClientData> payload(event.GetClientObject());
        if (auto* line = dynamic_cast<qor::LoggingEventData*>(payload.get())) {
            payload.release();
            logs.emplace_back(line);
        }
    });
    Bind(qorEVT_NET_ACCOUNT, [this](qor::PayloadEvent& event) {
        std::unique_ptr<wxClientData> payload(event.GetClientObject());
        accountEvents.push_back(event.GetId());
    });
    Bind(qorEVT_NET_PASSWORD, [this](qor::PayloadEvent& event) {
        if (event.GetId() == qor::NET_EVENT_PASSWORD_REQUEST) {
            ++passwordRequests;
            lastPasswordRequest = event.GetClientData();
            if (passwordPrompt)
                qor::AnswerThreadRequest<qor::PasswordEventData>(
                    event.GetClientData(), [this](qor::PasswordEventData& request) { request.answer = passwordPrompt(request); });
        } else if (event.GetId() == qor::NET_EVENT_TRUST_QUESTION) {
            ++trustQuestions;
            if (trustPrompt)
                qor::AnswerThreadRequest<qor::TrustQuestionData>(
                    event.GetClientData(), [this](qor::TrustQuestionData& question) { question.accepted = trustPrompt(question); });
        }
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

std::vector<const qor::NetEventData*> NetEventRecorder::Events(int id) const
{
    std::vector<const qor::NetEventData*> found;
    for (const Received& received : events)
        if (received.id == id)
            found.push_back(received.data.get());
    return found;
}

bool NetEventRecorder::WaitForEvents(size_t count)
{
    return PumpUntil([&] { return events.size() >= count; });
}

}  // namespace olvex::test

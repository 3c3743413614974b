#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/event.h>

#include "Net/NetEvent.h"
#include "Net/NetThreadRequest.h"

namespace olvex::test {

// An owner of network threads that keeps every network event and log line it
// receives, notes the account events (each payload deleted with the recorder), counts thread starts and
// exits, and answers password requests and trust questions as scripted.
class NetEventRecorder : public wxEvtHandler {
public:
    struct Received {
        int id;
        std::unique_ptr<qor::NetEventData> data;
    };

    NetEventRecorder();
    ~NetEventRecorder() override;

    std::vector<int> Ids() const;
    // Pumps events until `count` network events arrived; false after 20 seconds.
    bool WaitForEvents(size_t count);

    // The payloads of the events of `id`, in arrival order.
    std::vector<const qor::NetEventData*> Events(int id) const;

    std::vector<Received> events;
    std::vector<std::unique_ptr<qor::LoggingEventData>> logs;
    std::vector<int> accountEvents;  // the ids of the account events, in arrival order
    int started = 0;
    int exited = 0;
    // Unset: requests stay unanswered.
    std::function<wxString(const qor::PasswordEventData&)> passwordPrompt;
    std::function<bool(const qor::TrustQuestionData&)> trustPrompt;
    int passwordRequests = 0;
    void* lastPasswordRequest = nullptr;  // the holder of the last request; its thread may be gone
    int trustQuestions = 0;
};

}  // namespace olvex::test

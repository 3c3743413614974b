#pragma once

#include <memory>
#include <vector>

#include <wx/event.h>

#include "Net/NetEvent.h"

namespace olvex::test {

// An owner of network threads that keeps every network event it receives
// (each payload deleted with the recorder) and counts thread starts and exits.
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

    std::vector<Received> events;
    int started = 0;
    int exited = 0;
};

}  // namespace olvex::test

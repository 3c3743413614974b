#include "tests/support/EventPump.h"

#include <thread>

#include <wx/app.h>

namespace olvex::test {

namespace {

void ProcessPending()
{
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
}

}  // namespace

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        ProcessPending();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void PumpFor(std::chrono::milliseconds duration)
{
    const auto deadline = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < deadline) {
        ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ProcessPending();
}

}  // namespace olvex::test

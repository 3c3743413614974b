// A program of its own: its application object holds worker threads inside
// the toolkit's call that wakes the main thread for a queued event, right
// after the event is in the queue.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/thread.h>

#include "search/SearchManager.h"
#include "tests/support/EventPump.h"
#include "util/thread.h"

namespace {

std::atomic<bool> g_slowWakeUps{false};

class SlowWakeUpApp : public wxAppConsole {
public:
    void WakeUpIdle() override
    {
        if (g_slowWakeUps && !wxThread::IsMain())
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        wxAppConsole::WakeUpIdle();
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(SlowWakeUpApp);

namespace {

// The owner deletes the manager as soon as the exit of its thread has been
// handled; the thread, still inside the toolkit's queueing call, must not
// touch the manager after it.
TEST(SearchManagerShutdown, TheManagerMayGoOnceTheExitOfItsThreadIsHandled)
{
    wxEvtHandler owner;
    auto manager = std::make_unique<qor::SearchManager>(0, &owner, wxString());
    manager->CreateDefaultQueue();
    g_slowWakeUps = true;
    manager->Shutdown();
    ASSERT_TRUE(olvex::test::PumpUntil([&] { return manager->IsThreadEnded(); }));
    manager.reset();
    EXPECT_TRUE(qor::qorRegisteredThread::WaitUntilAllEnded(std::chrono::seconds(30)));
    g_slowWakeUps = false;
}

}  // namespace

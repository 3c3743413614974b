#include "app/TerminationWatch.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

bool Eventually(const std::atomic<int>& count, int expected)
{
    for (int round = 0; round < 500 && count.load() != expected; ++round)
        std::this_thread::sleep_for(20ms);
    return count.load() == expected;
}

// A request the program answers by closing: nothing more happens. One it
// does not answer within the grace: the last words run, once.
TEST(TerminationWatch, ASignalAsksToCloseAndThenEndsWhatDoesNotClose)
{
    for (const bool closes : {true, false}) {
        std::atomic<int> asked{0};
        std::atomic<int> ended{0};
        {
            TerminationWatch watch([&] { ++asked; }, [&] { ++ended; }, 300ms);
            ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
            ASSERT_TRUE(Eventually(asked, 1)) << "the close was never asked for";
            EXPECT_EQ(ended.load(), 0) << "ended before the grace";
            if (!closes) {
                EXPECT_TRUE(Eventually(ended, 1)) << "an unanswered request must end the program";
            }
        }
        EXPECT_EQ(asked.load(), 1);
        EXPECT_EQ(ended.load(), closes ? 0 : 1) << (closes ? "closed in time" : "not closed");
    }
}

// Without a request the watch ends quietly, and the signal's default action
// is back afterwards.
TEST(TerminationWatch, EndsQuietlyAndGivesTheSignalBack)
{
    std::atomic<int> calls{0};
    {
        TerminationWatch watch([&] { ++calls; }, [&] { ++calls; }, 100ms);
    }
    EXPECT_EQ(calls.load(), 0);
    struct sigaction action {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
    EXPECT_EQ(action.sa_handler, SIG_DFL);
}

}  // namespace

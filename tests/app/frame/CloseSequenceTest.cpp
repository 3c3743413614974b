/*
 * Drives RunClosePass against a fake frame whose workers take a scripted number of passes to end.
 * Each test hands the same CloseState to all passes of one close, since that is what carries the
 * given answer and the wish to quit from one pass to the next. The outcome of a pass, the logged
 * steps and the counters together show what was done, in which order and how often.
 */
#include "app/frame/CloseSequence.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Workers that end after a number of passes, a scripted answer to the remote
// question, and a log of the steps in their order.
class FakeFrame : public CloseSteps {
public:
    // Takes one off the counter at each call, so 2 answers false, false, true: two passes wait and
    // the third goes on.
    bool AbortStoreOperations() override { return Log("abort", storeBusyPasses-- <= 0); }
    bool IsRemoteBusy() override { return remoteBusy; }
    bool AskStopRemote() override
    {
        ++questions;
        return Log("ask", answerYes);
    }
    void StopRemoteWork() override { Log("stop remote", true); }
    bool AllRemoteWorkDone() override { return remotePasses-- <= 0; }
    void SaveSettings() override { Log("settings", true); }
    void ShutdownWorkers() override { Log("shutdown", true); }
    bool AllWorkersEnded() override { return workerPasses-- <= 0; }
    // Counts the other way round: true means still in the way, so 2 gives true, true, false.
    bool IsModalWindowOpen() override { return modalPasses-- > 0; }
    void CloseWindow() override
    {
        ++closes;
        Log("close", true);
    }
    void RepostClose() override { Log("repost", true); }

    bool Log(const char* step, bool result)
    {
        steps.push_back(step);
        return result;
    }

    int storeBusyPasses = 0;
    int remotePasses = 0;
    int workerPasses = 0;
    int modalPasses = 0;
    bool remoteBusy = false;
    bool answerYes = true;
    int questions = 0;
    int closes = 0;
    std::vector<std::string> steps;
};

TEST(CloseSequence, WithEveryWorkerEndedTheFrameClosesInOnePass)
{
    FakeFrame frame;
    CloseState state;
    EXPECT_EQ(RunClosePass(frame, state, false), CloseOutcome::Closed);
    EXPECT_EQ(frame.steps,
              (std::vector<std::string>{"abort", "stop remote", "settings", "shutdown", "close"}));
    EXPECT_FALSE(state.quit);
}

TEST(CloseSequence, RunningWorkersRepostTheCloseUntilTheyHaveEnded)
{
    // Each round holds back one kind of work alone, and the same count of 2 must give the same
    // Pending, Pending, Closed.
    for (int which = 0; which < 4; ++which) {
        FakeFrame frame;
        (which == 0   ? frame.storeBusyPasses
         : which == 1 ? frame.remotePasses
         : which == 2 ? frame.workerPasses
                      : frame.modalPasses) = 2;
        CloseState state;
        EXPECT_EQ(RunClosePass(frame, state, false), CloseOutcome::Pending) << which;
        EXPECT_TRUE(state.confirmed);
        EXPECT_EQ(RunClosePass(frame, state, false), CloseOutcome::Pending) << which;
        EXPECT_EQ(RunClosePass(frame, state, false), CloseOutcome::Closed) << which;
        EXPECT_EQ(frame.closes, 1) << which;
    }
}

TEST(CloseSequence, TheRemoteQuestionIsAskedOnceAndNoKeepsEverything)
{
    FakeFrame kept;
    kept.remoteBusy = true;
    kept.answerYes = false;
    CloseState keptState;
    EXPECT_EQ(RunClosePass(kept, keptState, false), CloseOutcome::Kept);
    EXPECT_EQ(kept.steps, (std::vector<std::string>{"abort", "ask"})) << "nothing stored, nothing stopped";
    EXPECT_FALSE(keptState.confirmed);

    FakeFrame closing;
    // Stays true through every pass, as the fake's StopRemoteWork only logs, so the state alone
    // can keep the question from coming back.
    closing.remoteBusy = true;
    closing.workerPasses = 2;
    CloseState state;
    // Only Closed ends the loop; with workerPasses at 2 that is the third pass.
    while (RunClosePass(closing, state, false) != CloseOutcome::Closed) {
    }
    EXPECT_EQ(closing.questions, 1) << "later passes follow the first answer";
    EXPECT_EQ(closing.closes, 1);
}

TEST(CloseSequence, TheEndOfTheSessionEndsTheApplication)
{
    FakeFrame frame;
    CloseState state;
    RunClosePass(frame, state, true);
    EXPECT_TRUE(state.quit);
}

}  // namespace

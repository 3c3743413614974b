/*
 * Runs one non-blocking close pass and judges from the workers' state whether the window can go or
 * the close must be posted again.
 */
#include "app/frame/CloseSequence.h"

CloseOutcome RunClosePass(CloseSteps& steps, CloseState& state, bool sessionEnd)
{
    const bool storesIdle = steps.AbortStoreOperations();
    if (sessionEnd)
        state.quit = true;
    if (!state.confirmed && steps.IsRemoteBusy() && !steps.AskStopRemote())
        return CloseOutcome::Kept;
    steps.StopRemoteWork();
    const bool remoteDone = steps.AllRemoteWorkDone();
    steps.SaveSettings();
    steps.ShutdownWorkers();
    if (storesIdle && remoteDone && steps.AllWorkersEnded() && !steps.IsModalWindowOpen()) {
        steps.CloseWindow();
        return CloseOutcome::Closed;
    }
    steps.RepostClose();
    // Set even when no question was needed, so later passes do not ask.
    state.confirmed = true;
    return CloseOutcome::Pending;
}

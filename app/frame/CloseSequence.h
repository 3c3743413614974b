#pragma once

// The close of the main frame as a sequence of passes. A pass never waits:
// it asks the workers to stop and, while any of them still runs, has the
// close tried again later; the frame goes on the first pass that finds them
// all ended.

// What a close pass asks of the frame, in the order it asks.
class CloseSteps {
public:
    virtual ~CloseSteps() = default;
    // Asks a long operation of each result store to stop; true when none
    // runs. A save is given up only where that leaves its file as it was:
    // one written where it is and changed already is waited for.
    virtual bool AbortStoreOperations() = 0;
    // Some remote connection is executing a command.
    virtual bool IsRemoteBusy() = 0;
    // The question whether to stop the remote connections; true for Yes.
    virtual bool AskStopRemote() = 0;
    // Cancels the remote downloads and closes the remote windows.
    virtual void StopRemoteWork() = 0;
    virtual bool AllRemoteWorkDone() = 0;
    // Stores the frame's state into the settings, in their order.
    virtual void SaveSettings() = 0;
    // Asks every worker thread to end.
    virtual void ShutdownWorkers() = 0;
    virtual bool AllWorkersEnded() = 0;
    // A modal window of the program is open: its event loop runs over the
    // frame, which cannot go from under it.
    virtual bool IsModalWindowOpen() = 0;
    // Hands the frame to the application, which destroys it.
    virtual void CloseWindow() = 0;
    // Tries the close again a little later.
    virtual void RepostClose() = 0;
};

// Kept through the passes of one close.
struct CloseState {
    bool confirmed = false;  // the remote question was answered Yes, or is not to be asked
    bool quit = false;       // the application ends with the frame
};

enum class CloseOutcome {
    Kept,     // the user chose to keep the program running
    Pending,  // workers still run; the close was posted again
    Closed,
};

// One pass; the caller vetoes the close event unless the outcome is Closed.
// `sessionEnd` marks a close because the session ends.
CloseOutcome RunClosePass(CloseSteps& steps, CloseState& state, bool sessionEnd);

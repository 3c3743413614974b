#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

class wxProcess;

namespace platform {

// One child program started from an argument vector (never a command string:
// no shell sees the arguments), with the parent's environment and current
// folder, standard input from /dev/null and no other inherited descriptors
// (its standard output and error go to pipes when it is started to be read).
// Only this child is ever signalled; the destructor kills and reaps a child
// that is still running, so none is left behind.
class ChildProcess {
public:
    // How waiting for the child ended.
    enum class WaitEnd {
        Exited,    // the child ended by itself; see ExitCode / WasSignalled
        Stopped,   // the step callback asked to stop; the child was killed
        TimedOut,  // the last step passed; the child was killed
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (a path, not searched on PATH) with the arguments. False
    // when the program cannot be started.
    bool Start(const std::vector<std::string>& argv);
    // Starts it as Start does, with its standard output and standard error
    // into pipes that ReadOutput reads, and each "NAME=value" of `variables`
    // in its environment in place of the parent's.
    bool StartReading(const std::vector<std::string>& argv, const std::vector<std::string>& variables = {});
    // Waits at most `timeout` for output of a child started by StartReading
    // and appends what came to `out` and `err`; false once both have ended.
    bool ReadOutput(std::chrono::milliseconds timeout, std::string& out, std::string& err);

    // Starts argv[0] as a program that nobody waits for: it is not a child of
    // this process (so it never lingers as a zombie here) and runs on after
    // this process ends. False when the program is not executable or cannot
    // be started.
    static bool StartDetached(const std::vector<std::string>& argv);

    // Starts argv[0] as a program that outlives the call and whose end
    // `watcher` is told of (its OnTerminate runs on the main thread). The
    // program's id, or 0 when it cannot be started (the watcher is then
    // still the caller's).
    static long StartWatched(const std::vector<std::string>& argv, wxProcess* watcher);

    // Waits at most `maxSteps` steps of `step` each for the child to end.
    // After every step in which it has not ended, `afterStep` runs; when it
    // returns false the child is killed and the wait ends as Stopped. A child
    // still running after the last step is killed (TimedOut).
    WaitEnd WaitInSteps(std::chrono::milliseconds step, int maxSteps, const std::function<bool()>& afterStep);

    // Kills the child with SIGKILL and reaps it; no effect when none runs.
    void Kill();

    bool IsRunning() const { return m_pid > 0; }
    // After the child ended by itself: whether a signal ended it.
    bool WasSignalled() const { return m_signalled; }
    // After the child exited: its 8-bit exit status read as a signed byte, so
    // that a program ending with -5 gives -5 back (status 251).
    int ExitCode() const { return m_exitCode; }

private:
    bool Spawn(const std::vector<std::string>& argv, bool reading, const std::vector<std::string>& variables = {});
    void CloseOutput();
    // Waits up to `timeout` for the child to end and records its status.
    bool WaitFor(std::chrono::milliseconds timeout);
    void Record(int status);

    pid_t m_pid = -1;
    int m_pidfd = -1;
    bool m_signalled = false;
    int m_exitCode = 0;
    int m_output[2] = {-1, -1};  // read ends of standard output and standard error
};

// A status byte of an exit read back as the signed code the program gave.
int SignedExitCode(int status);

}  // namespace platform

/*
 * Starts programs from argument vectors and follows a child until its status is collected. Start
 * and StartReading share Spawn, which sets m_pid; Record clears it once the child is reaped, so a
 * positive m_pid means that a child is still to be waited for. WaitInSteps and Kill both end in
 * Record, and ReadOutput works on the pipes independently of that, so output can still be read
 * after the exit. StartDetached and StartWatched are static and touch none of this state.
 */
#include "platform/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <string_view>
#include <thread>
#include <unistd.h>

#include <wx/process.h>
#include <wx/utils.h>

extern char** environ;

namespace platform {

int SignedExitCode(int status)
{
    // Status 255 gives -1, while 127 stays 127.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(status & 0xFF));
}

namespace {

void CloseDescriptor(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    // The reset makes a second call harmless, even if the number has since been given to another
    // file.
    fd = -1;
}

// Appends what the descriptor holds now to `buffer`; false at its end.
bool ReadAvailable(int fd, std::string& buffer)
{
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            buffer.append(chunk, static_cast<size_t>(n));
            // Longer output stays in the pipe and makes the next poll return at once.
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && errno == EAGAIN;
    }
}

// This process's environment with each "NAME=value" of `variables` in place
// of the variable of that name, ending with a null; it points into `variables`
// and into the environment.
std::vector<char*> Environment(const std::vector<std::string>& variables)
{
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view current(*entry);
        const bool replaced = std::any_of(variables.begin(), variables.end(), [&](const std::string& variable) {
            // The compared prefix includes the '=', so "PATH=x" replaces PATH but leaves PATHEXT
            // alone; each variable must therefore contain one.
            const std::size_t name = variable.find('=') + 1;
            return current.substr(0, name) == std::string_view(variable).substr(0, name);
        });
        if (!replaced)
            environment.push_back(*entry);
    }
    for (const std::string& variable : variables)
        environment.push_back(const_cast<char*>(variable.c_str()));
    environment.push_back(nullptr);
    return environment;
}

}  // namespace

ChildProcess::~ChildProcess()
{
    Kill();
    CloseOutput();
}

bool ChildProcess::Start(const std::vector<std::string>& argv)
{
    return Spawn(argv, false);
}

bool ChildProcess::StartReading(const std::vector<std::string>& argv, const std::vector<std::string>& variables)
{
    return Spawn(argv, true, variables);
}

void ChildProcess::CloseOutput()
{
    CloseDescriptor(m_output[0]);
    CloseDescriptor(m_output[1]);
}

bool ChildProcess::Spawn(const std::vector<std::string>& argv, bool reading, const std::vector<std::string>& variables)
{
    // A running child is refused because overwriting m_pid would leave it unreaped.
    if (argv.empty() || IsRunning())
        return false;
    CloseOutput();
    int pipes[2][2] = {{-1, -1}, {-1, -1}};
    // Close-on-exec keeps these ends out of programs started elsewhere in the process; dup2 gives
    // the child copies without the flag.
    if (reading && (::pipe2(pipes[0], O_CLOEXEC) != 0 || ::pipe2(pipes[1], O_CLOEXEC) != 0)) {
        for (auto& pipe : pipes) {
            CloseDescriptor(pipe[0]);
            CloseDescriptor(pipe[1]);
        }
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char*> environment = Environment(variables);

    // The actions run in the child in the order they are added: the pipe ends must be copied to 1
    // and 2 before everything from 3 up is closed.
    posix_spawn_file_actions_t actions;
    if (::posix_spawn_file_actions_init(&actions) != 0)
        return false;
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (reading) {
        ::posix_spawn_file_actions_adddup2(&actions, pipes[0][1], 1);
        ::posix_spawn_file_actions_adddup2(&actions, pipes[1][1], 2);
    }
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environment.data());
    ::posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write ends, or reading would never meet the end of the stream. This
    // also runs after a failed spawn, so that CloseOutput then finds the read ends.
    for (int stream = 0; reading && stream < 2; ++stream) {
        CloseDescriptor(pipes[stream][1]);
        m_output[stream] = pipes[stream][0];
        ::fcntl(m_output[stream], F_SETFL, O_NONBLOCK);
    }
    if (error != 0) {
        CloseOutput();
        return false;
    }

    m_pid = pid;
    m_signalled = false;
    m_exitCode = 0;
    // Stays -1 where the kernel offers no pidfd; WaitFor then sleeps in short steps.
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return true;
}

bool ChildProcess::ReadOutput(std::chrono::milliseconds timeout, std::string& out, std::string& err)
{
    if (m_output[0] < 0 && m_output[1] < 0)
        return false;
    // poll skips a negative descriptor, so a stream that has ended needs no special case.
    pollfd fds[2] = {{m_output[0], POLLIN, 0}, {m_output[1], POLLIN, 0}};
    if (::poll(fds, 2, static_cast<int>(timeout.count())) < 0 && errno != EINTR)
        return false;
    std::string* buffers[2] = {&out, &err};
    for (int stream = 0; stream < 2; ++stream) {
        // Any event counts, since a hang-up without data must also lead to the read that finds the
        // end.
        if (m_output[stream] >= 0 && fds[stream].revents != 0 && !ReadAvailable(m_output[stream], *buffers[stream]))
            CloseDescriptor(m_output[stream]);
    }
    return m_output[0] >= 0 || m_output[1] >= 0;
}

void ChildProcess::Record(int status)
{
    m_signalled = WIFSIGNALED(status);
    // A child ended by a signal also has code 0, so WasSignalled has to be asked first.
    m_exitCode = WIFEXITED(status) ? SignedExitCode(WEXITSTATUS(status)) : 0;
    // Once reaped, the id may be reused by another process, so Kill must no longer see it.
    m_pid = -1;
    if (m_pidfd >= 0) {
        ::close(m_pidfd);
        m_pidfd = -1;
    }
}

bool ChildProcess::WaitFor(std::chrono::milliseconds timeout)
{
    if (!IsRunning())
        return true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid) {
            Record(status);
            return true;
        }
        if (done < 0 && errno != EINTR) {
            // Someone else reaped it; nothing is left to wait for.
            Record(0);
            // Set after Record, which clears it for status 0: the real status is unknown and must
            // not pass for a normal exit.
            m_signalled = true;
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The child is checked before the time, so a zero timeout still tests once.
        if (left.count() <= 0)
            return false;
        if (m_pidfd >= 0) {
            pollfd fd{m_pidfd, POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        } else {
            std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(5)));
        }
    }
}

ChildProcess::WaitEnd ChildProcess::WaitInSteps(std::chrono::milliseconds step, int maxSteps,
                                                const std::function<bool()>& afterStep)
{
    for (int i = 0; i < maxSteps; ++i) {
        if (WaitFor(step))
            return WaitEnd::Exited;
        if (afterStep && !afterStep()) {
            Kill();
            return WaitEnd::Stopped;
        }
    }
    // A child that ended during the last callback counts as Exited.
    if (WaitFor(std::chrono::milliseconds(0)))
        return WaitEnd::Exited;
    Kill();
    return WaitEnd::TimedOut;
}

void ChildProcess::Kill()
{
    if (!IsRunning())
        return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    Record(status);
}

}  // namespace platform

namespace platform {

bool ChildProcess::StartDetached(const std::vector<std::string>& argv)
{
    // Checked here because a failed execve in the grandchild would be reported to nobody.
    if (argv.empty() || ::access(argv[0].c_str(), X_OK) != 0)
        return false;
    // Built before fork, since allocating memory is not async-signal-safe.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    // The go-between forks the program and ends at once; the program is then
    // handed to the system's reaper. Only async-signal-safe calls follow fork.
    const pid_t between = ::fork();
    if (between < 0)
        return false;
    if (between == 0) {
        const pid_t program = ::fork();
        if (program == 0) {
            ::setsid();
            // With standard input closed, open may return 0 itself, which must then stay open.
            const int input = ::open("/dev/null", O_RDONLY);
            if (input >= 0 && input != 0) {
                ::dup2(input, 0);
                ::close(input);
            }
            ::close_range(3, ~0U, 0);
            ::execve(args[0], args.data(), environ);
            ::_exit(127);
        }
        ::_exit(program < 0 ? 1 : 0);
    }
    int status = 0;
    while (::waitpid(between, &status, 0) < 0) {
        if (errno != EINTR)
            return false;
    }
    // Status 0 says only that the second fork worked, not that execve did.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

long ChildProcess::StartWatched(const std::vector<std::string>& argv, wxProcess* watcher)
{
    if (argv.empty() || ::access(argv[0].c_str(), X_OK) != 0)
        return 0;
    std::vector<const char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(arg.c_str());
    args.push_back(nullptr);
    return wxExecute(args.data(), wxEXEC_ASYNC, watcher);
}

}  // namespace platform

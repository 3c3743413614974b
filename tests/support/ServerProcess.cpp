/*
 * Forks and executes a helper program with its output sent to /dev/null, and later ends it with
 * SIGTERM and reaps it.
 */
#include "tests/support/ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace olvex::test {

pid_t StartServerProcess(const std::vector<const char*>& argv, int handOver)
{
    std::vector<char*> arguments;
    for (const char* argument : argv)
        arguments.push_back(const_cast<char*>(argument));
    arguments.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal covers only a parent that ends after prctl; a changed parent id shows
        // that it ended before, so the child leaves at once.
        if (::getppid() != parent)
            ::_exit(127);
        if (handOver >= 0)
            ::dup2(handOver, 3);
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDOUT_FILENO);
        ::dup2(devNull, STDERR_FILENO);
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    return child;
}

void StopServerProcess(pid_t child)
{
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
}

}  // namespace olvex::test

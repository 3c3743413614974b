#include "tests/FindWhat/ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace olvex::test {

// The tests call this beside the program's own threads: a child made by
// fork() that allocated before its exec could wait forever on a lock such a
// thread held at the fork (the address sanitizer's allocator has no fork
// handler), and the read below would wait with it. posix_spawn runs nothing
// of ours in the child, and the pipe reaches no other program.
ToolResult RunTool(const std::vector<std::string>& args)
{
    ToolResult result;
    if (args.empty())
        return result;
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (error == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(output[0], buffer, sizeof buffer)) != 0) {
            if (got > 0)
                result.Output.append(buffer, static_cast<size_t>(got));
            else if (errno != EINTR)
                break;
        }
    }
    ::close(output[0]);
    int status = 0;
    if (error == 0) {
        pid_t done;
        while ((done = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (done == pid && WIFEXITED(status))
            result.ExitCode = WEXITSTATUS(status);
    }
    return result;
}

}  // namespace olvex::test

#include "tests/support/HungCase.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace olvex::test {

namespace {

// The fields of /proc/<pid>/stat after the name, which may hold blanks and
// parentheses: the name ends at the last ")".
struct ProcessStat {
    std::string name;
    char state = '?';
    long group = -1;
};

bool ReadStat(const std::string& pid, ProcessStat& stat)
{
    std::ifstream file("/proc/" + pid + "/stat");
    std::string text;
    if (!std::getline(file, text))
        return false;
    const std::size_t open = text.find('(');
    const std::size_t close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        return false;
    stat.name = text.substr(open + 1, close - open - 1);
    long parent = 0;
    std::istringstream rest(text.substr(close + 1));
    rest >> stat.state >> parent >> stat.group;
    return static_cast<bool>(rest);
}

std::string WaitChannel(const std::string& pid)
{
    std::ifstream file("/proc/" + pid + "/wchan");
    std::string channel;
    std::getline(file, channel);
    return channel.empty() ? "-" : channel;
}

}  // namespace

void TellWhereItStands(pid_t group)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string pid = entry.path().filename().string();
        ProcessStat stat;
        if (pid.find_first_not_of("0123456789") != std::string::npos || !ReadStat(pid, stat) || stat.group != group)
            continue;
        std::fprintf(stderr, "process %s (%s) state %c waits in %s\n", pid.c_str(), stat.name.c_str(), stat.state,
                     WaitChannel(pid).c_str());
        if (stat.name == "Xvfb" || stat.name == "openbox")
            continue;
        std::fflush(stderr);
        // The pid is digits only: the command holds nothing else from outside.
        const std::string command = "timeout 60 gdb -p " + pid +
                                    " -batch -nx -ex 'thread apply all bt 40' </dev/null 2>&1 | "
                                    "grep -v '^\\[New LWP' >&2";
        if (std::system(command.c_str()) == -1)
            std::fprintf(stderr, "no stacks of process %s: no shell could be started\n", pid.c_str());
    }
    std::fflush(stderr);
}

}  // namespace olvex::test

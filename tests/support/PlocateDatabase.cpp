#include "tests/support/PlocateDatabase.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace olvex::test {

bool BuildPlocateDatabase(const std::string& root, const std::string& database)
{
    const char* argv[] = {"updatedb",   "--require-visibility", "no", "--prunepaths", "",           "--prunefs",
                          "",           "--prunenames",          "",   "--prune-bind-mounts", "no", "--database-root",
                          root.c_str(), "--output",              database.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace olvex::test

#pragma once

// The helper servers of tests (an X server, a window manager, a scripted SSH
// server): child processes that end with the test's process, their output
// discarded.

#include <sys/types.h>

#include <vector>

namespace olvex::test {

// Starts the program and arguments of `argv`; `handOver`, when not -1,
// becomes the child's descriptor 3. Returns the child's id, or -1.
pid_t StartServerProcess(const std::vector<const char*>& argv, int handOver = -1);
// Asks the child to end and waits for it.
void StopServerProcess(pid_t child);

}  // namespace olvex::test

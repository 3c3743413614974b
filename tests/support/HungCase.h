#pragma once

#include <sys/types.h>

namespace olvex::test {

// Writes to standard error where each process of the process group `group`
// stands (its state and the kernel call it waits in) and, for each but the
// X server and the window manager, the stack of every thread, so that a case
// stopped at its time bound tells where it hung.
void TellWhereItStands(pid_t group);

}  // namespace olvex::test

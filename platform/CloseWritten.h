#pragma once

namespace platform {

// Ends the writing of `fd`: flushes it to disk when `sync`, then closes it
// (in any case), so that a failure of either step, a close that fails on a
// file system that writes late among them, is told with the system's own
// reason. The error number of the step that failed; 0 when none did.
int CloseWritten(int fd, bool sync);

}  // namespace platform

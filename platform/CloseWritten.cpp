/*
 * Syncs and closes a descriptor, keeping the first error when both steps fail.
 */
#include "platform/CloseWritten.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

int CloseWritten(int fd, bool sync)
{
    int error = sync && ::fsync(fd) != 0 ? errno : 0;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

}  // namespace platform

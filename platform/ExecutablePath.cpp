/*
 * Resolves the /proc/self/exe link; readlink adds no terminator, so its returned length bounds the
 * conversion to wxString.
 */
#include "platform/ExecutablePath.h"

#include <climits>
#include <unistd.h>

namespace platform {

wxString GetExecutablePath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return wxString();
    return wxString(buffer, wxConvFile, static_cast<size_t>(length));
}

}  // namespace platform

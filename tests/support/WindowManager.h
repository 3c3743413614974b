#pragma once

#include <sys/types.h>

namespace olvex::test {

// The desktop's window manager (openbox) on the display the process uses, as
// a person's session has one: it places, decorates and focuses windows, and
// sizes a frame's first allocation differently from a bare X server. It ends
// with the object, and with the process when the process is killed.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once the manager has taken the display.
    bool Running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

}  // namespace olvex::test

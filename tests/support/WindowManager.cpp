#include "tests/support/WindowManager.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "tests/support/ServerProcess.h"

namespace olvex::test {

namespace {

// A manager that follows the freedesktop conventions names its check window
// on the root window once it manages the screen.
bool ManagerOwnsTheScreen()
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool owned = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return owned;
}

}  // namespace

WindowManager::WindowManager()
{
    const pid_t child = StartServerProcess({"openbox", "--sm-disable"});
    // A bound for a manager that never takes the screen; a busy machine may
    // take a while to start one.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ManagerOwnsTheScreen()) {
        if (std::chrono::steady_clock::now() > deadline || ::waitpid(child, nullptr, WNOHANG) == child) {
            StopServerProcess(child);
            std::fprintf(stderr, "openbox did not take the display\n");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    m_pid = child;
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    StopServerProcess(m_pid);
}

}  // namespace olvex::test

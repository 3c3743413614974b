/*
 * Runs msiexec for one product and holds the caller until it has ended and a pause has passed, so
 * removals made in a loop do not overlap.
 */
#include "installer/Uninstaller.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

#include "installer/FolderPath.h"
#include "platform/ChildProcess.h"

namespace dresline {

namespace {

std::chrono::milliseconds PauseAfterUninstall()
{
    const char* text = std::getenv("QORSOFT_UNINSTALL_PAUSE_MS");
    char* end = nullptr;
    const long milliseconds = text != nullptr ? std::strtol(text, &end, 10) : -1;
    // The whole text must be a non-negative number: "500" gives 500 ms, while "500ms", "-1", an
    // empty text or an unset variable gives 3,000. `end` is null when the variable is unset, so
    // the null test must come first.
    if (text == nullptr || *text == '\0' || *end != '\0' || milliseconds < 0)
        return std::chrono::milliseconds(3000);
    return std::chrono::milliseconds(milliseconds);
}

}  // namespace

bool Uninstall(const std::string& systemFolder, const std::string& productCode, const char* userInterface)
{
    platform::ChildProcess msiexec;
    if (!msiexec.Start({JoinFolder(systemFolder, "msiexec"), "/x", productCode, userInterface}))
        return false;
    // One-hour steps, up to INT_MAX of them, amount to no time limit in practice.
    const auto end = msiexec.WaitInSteps(std::chrono::hours(1), INT_MAX, [] { return true; });
    if (end != platform::ChildProcess::WaitEnd::Exited)
        return false;
    std::this_thread::sleep_for(PauseAfterUninstall());
    return true;
}

}  // namespace dresline

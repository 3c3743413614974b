#include "tests/support/WindowsOverFrame.h"

#include <algorithm>
#include <stdexcept>

#include <wx/window.h>

namespace olvex::test {

const std::vector<OverFrame>& WindowsOverTheFrame()
{
    static const std::vector<OverFrame> windows = {
        {"Account Manager", [](Person& person) { person.ChooseMenu({"File", "FTP Account Manager"}); }, "Escape"},
        {"Browser", [](Person& person) { person.ChooseMenu({"File", "FTP Browser"}); }, "Escape"},
        {"FTP Open",
         [](Person& person) { person.Click(person.Where([] { return wxWindow::FindWindowById(10963); })); },
         "Escape"},
        {"Set encoding", [](Person& person) { person.ChooseMenu({"Advanced", "Set encoding..."}); }, "Escape"},
        {"Manage Themes", [](Person& person) { person.ChooseMenu({"View", "Themes", "Manage Themes..."}); },
         "Escape"},
    };
    return windows;
}

const OverFrame& WindowOverTheFrame(const wxString& title)
{
    const std::vector<OverFrame>& windows = WindowsOverTheFrame();
    const auto found =
        std::find_if(windows.begin(), windows.end(), [&](const OverFrame& window) { return window.title == title; });
    if (found == windows.end())
        throw std::invalid_argument("no window over the frame is titled " + title.utf8_string());
    return *found;
}

}  // namespace olvex::test

#pragma once

// A person at the program: the whole of Olvex runs on the main thread, as the
// program runs it, while a test speaks for the person on a thread of its own.
// The person clicks and types through the X server (RealInput), finds what to
// click where the screen shows it, and reads back what the windows show.
//
// A suite of such tests is a program of its own (olvex_person_test in
// tests/CMakeLists.txt): each case starts Olvex afresh, with an X server, a
// window manager and a home folder of its own.

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include "tests/support/RealInput.h"

class ovMain;
class wxTopLevelWindow;
class wxWindow;

namespace olvex::test {

using namespace std::chrono_literals;

// Runs `work` on the program's main thread and waits for it. A program that
// does not answer within 20 s is frozen: the test fails there and the case
// ends with a picture of the screen.
void OnMain(const std::function<void()>& work);

template <typename T>
T OnMain(const std::function<T()>& work)
{
    T value{};
    OnMain(std::function<void()>([&] { value = work(); }));
    return value;
}

// Asks `condition` on the main thread until it holds; false after `timeout`.
bool Eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s);
// Asks `condition` on the calling thread until it holds (one that reads the
// screen, as a person looks); false after `timeout`.
bool EventuallyHere(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s);

// Waits until the window `window` returns (on the main thread; null while
// there is none) is shown and its layout has settled: it and every control
// it shows stand in the same place on three looks in a row, each taken once
// the program has answered. False when it still moves after `timeout`.
bool WaitForLayout(const std::function<wxWindow*()>& window, std::chrono::milliseconds timeout = 20s);

// The main frame, for reading what it shows; main thread only.
ovMain* MainFrame();
// The program's top-level window shown under `title`; null when none is;
// main thread only.
wxTopLevelWindow* ShownTopLevel(const wxString& title);

// Whether the program's main loop has ended (the person or a signal closed it).
bool ProgramHasEnded();
// Waits until it has; false when it still runs after `timeout`.
bool WaitUntilProgramHasEnded(std::chrono::milliseconds timeout);

// The home folder of this start of the program (HOME, XDG_CONFIG_HOME below it).
std::string Home();
// The program's own settings folder in that home (".config/Qorsoft/Olvex").
std::string SettingsFolder();
// Whether a line of the program's log ("application.log" in its settings
// folder) holds `line`.
bool LogSays(const std::string& line);

// The warnings and critical messages GTK and GLib printed since this start of
// the program began, "domain-LEVEL: message" each.
std::vector<std::string> ToolkitWarnings();

// Prepares the home folder before the program of `testName` ("Suite.Case")
// starts, as a person's earlier sessions would have left it.
bool RegisterBeforeStart(const char* testName, void (*prepare)(const std::string& home));
#define OLVEX_BEFORE_START(suite, name)                                                                        \
    static void suite##_##name##_BeforeStart(const std::string& home);                                         \
    [[maybe_unused]] static const bool suite##_##name##_registered =                                           \
        olvex::test::RegisterBeforeStart(#suite "." #name, suite##_##name##_BeforeStart);                     \
    static void suite##_##name##_BeforeStart(const std::string& home)

// A case that follows a person over several starts of the program: it runs
// once for each start, each in a program of its own with an X server and a
// window manager of its own, all in one home; the home is prepared before the
// first start only. A case not registered so has one start.
bool RegisterStarts(const char* testName, int starts);
int StartsOf(const std::string& testName);
// Which start of its case this is: 1 for the first.
int StartNumber();
#define OLVEX_STARTS(suite, name, starts)                                                                       \
    [[maybe_unused]] static const bool suite##_##name##_starts =                                               \
        olvex::test::RegisterStarts(#suite "." #name, starts)

// Where something stands on the screen; empty when it was not found.
struct Spot {
    wxRect rect;
    // What was looked for, for the failure's text.
    wxString what;
    bool Found() const { return !rect.IsEmpty(); }
    wxPoint Centre() const { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }
};

class Person {
public:
    // A top-level window shown on the screen whose title is `title`.
    bool SeesWindow(const wxString& title) const;
    bool WaitForWindow(const wxString& title, std::chrono::milliseconds timeout = 20s) const;
    bool WaitUntilGone(const wxString& title, std::chrono::milliseconds timeout = 20s) const;
    // Every text the window shows in labels, buttons and fields, a line each.
    wxString TextOf(const wxString& title) const;

    // A control of the window titled `title` that shows `label` (a button,
    // check box, label, field, an item of a tree or list the toolkit draws, a
    // notebook tab, or a row of the program's own drawn lists with a cell
    // showing `label`; mnemonics ignored), where it is on the screen, once it
    // shows within `timeout`.
    Spot Find(const wxString& title, const wxString& label, std::chrono::milliseconds timeout = 10s) const;
    // Where a window of the program is on the screen; `window` runs on the
    // main thread and may return null.
    Spot Where(const std::function<wxWindow*()>& window) const;
    // Where the top-level window shown under `title` stands on the screen
    // with the frame the window manager draws around it, as the X server
    // holds it; empty when no such window is shown.
    Spot Framed(const wxString& title) const;
    // The field (text, choice, combo box, spin control) that a label of the
    // window titled `title` names, as a person reads a form: the nearest one
    // right of the label or below it.
    Spot FieldAfter(const wxString& title, const wxString& label, std::chrono::milliseconds timeout = 10s) const;

    // A tool of the main frame's toolbars, by its command number, where it
    // is on the screen (tools show pictures, not labels).
    Spot Tool(int commandId) const;

    // Clicks the middle of what `Find` finds; the test fails when it is not
    // there.
    void Click(const wxString& title, const wxString& label);
    void Click(const Spot& spot, int button = 1);
    void RightClick(const Spot& spot) { Click(spot, 3); }
    void DoubleClick(const Spot& spot);

    // Opens the main frame's menu bar entry by entry with the pointer:
    // {"File", "Exit"}.
    void ChooseMenu(std::initializer_list<wxString> path);
    // Chooses entries of the context menu now shown: {"Open containing folder"}.
    void ChoosePopup(std::initializer_list<wxString> path);
    // The labels of the menu now popped up, a line each, once one is shown;
    // empty when none shows within `timeout`.
    wxString WaitForPopup(std::chrono::milliseconds timeout = 20s) const;
    // Where the menus now popped up are on the screen, their frames included.
    std::vector<wxRect> ShownPopups() const;
    // Where an entry of the menus now popped up is on the screen; empty when
    // none shows `label`.
    Spot PopupEntry(const wxString& label) const;
    // The labels of the shown menus' items that their menu's window does not
    // show whole (scrolled out of it), a line each.
    wxString ItemsOutOfSight() const;

    // Clicks into a text field, selects what it holds and types `text` over it.
    void TypeInto(const Spot& field, const std::string& text);
    // Picks `item` of the choice or combo box at `control` as a person does
    // by keyboard: a click opens its list, the arrow keys walk to the item
    // and Return takes it. The test fails when the control offers no such item.
    void Choose(const Spot& control, const wxString& item);

    void Type(const std::string& text) { m_input.Type(text); }
    void Key(const std::string& chord) { m_input.Key(chord); }
    RealInput& Input() { return m_input; }

    // What the screen shows in `area` (screen coordinates), as the X server
    // holds it; empty when the area is.
    wxImage Pixels(const wxRect& area) const;
    // The same once the screen there holds still: the program has answered
    // and two looks a moment apart show the same pixels. The last look when
    // it still changes after `timeout`.
    wxImage StillPixels(const wxRect& area, std::chrono::milliseconds timeout = 20s) const;

    // The text a paste would bring, asked of the clipboard's owner as
    // another program on the display asks it; empty when there is none.
    wxString ClipboardText() const;

    // Saves the whole screen as "<name>.png" into $OLVEX_SCREENSHOT_DIR (a
    // temporary folder when unset) and returns the path.
    std::string Screenshot(const std::string& name) const;

private:
    void ChooseIn(bool fromMenuBar, std::initializer_list<wxString> path);

    RealInput m_input;
};

}  // namespace olvex::test

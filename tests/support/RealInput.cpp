#include "tests/support/RealInput.h"

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <wx/string.h>

namespace olvex::test {

namespace {

// Time for the program to read what the server sent it, as between a
// person's movements.
constexpr auto kPace = std::chrono::milliseconds(60);

KeySym KeySymOf(const std::string& name)
{
    static const std::pair<const char*, const char*> aliases[] = {
        {"ctrl", "Control_L"}, {"control", "Control_L"}, {"shift", "Shift_L"}, {"alt", "Alt_L"},
        {"super", "Super_L"},  {"enter", "Return"},      {"esc", "Escape"},    {"del", "Delete"}};
    for (const auto& [alias, real] : aliases)
        if (name == alias)
            return XStringToKeysym(real);
    const KeySym sym = XStringToKeysym(name.c_str());
    if (sym == NoSymbol)
        throw std::invalid_argument("no such key: " + name);
    return sym;
}

}  // namespace

RealInput::RealInput() : m_display(XOpenDisplay(nullptr))
{
    if (m_display == nullptr)
        throw std::runtime_error("no X display for input");
}

RealInput::~RealInput()
{
    XCloseDisplay(m_display);
}

void RealInput::Settle()
{
    XSync(m_display, False);
    std::this_thread::sleep_for(kPace);
}

void RealInput::MoveTo(int x, int y)
{
    XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
    Settle();
}

void RealInput::Press(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
    Settle();
}

void RealInput::Release(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
    Settle();
}

void RealInput::Click(int x, int y, int button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void RealInput::DoubleClick(int x, int y)
{
    MoveTo(x, y);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XSync(m_display, False);
    }
    Settle();
}

// A key sym the keyboard map lacks is put on a spare key for the time of the
// tap, as a person's input method would produce it.
void RealInput::Tap(unsigned long keysym)
{
    KeyCode code = XKeysymToKeycode(m_display, keysym);
    bool borrowed = false;
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(m_display, &minCode, &maxCode);
    if (code == 0) {
        code = static_cast<KeyCode>(maxCode - 1);
        KeySym syms[2] = {keysym, keysym};
        XChangeKeyboardMapping(m_display, code, 2, syms, 1);
        XSync(m_display, False);
        borrowed = true;
    }
    const bool shifted = !borrowed && XkbKeycodeToKeysym(m_display, code, 0, 0) != keysym &&
                         XkbKeycodeToKeysym(m_display, code, 0, 1) == keysym;
    const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
    XSync(m_display, False);
    if (borrowed) {
        std::this_thread::sleep_for(kPace);
        KeySym none[2] = {NoSymbol, NoSymbol};
        XChangeKeyboardMapping(m_display, code, 2, none, 1);
        XSync(m_display, False);
    }
}

void RealInput::Type(const std::string& text)
{
    for (const wxUniChar character : wxString::FromUTF8(text)) {
        const unsigned long c = character.GetValue();
        if (c == '\n')
            Tap(XK_Return);
        else if (c == '\t')
            Tap(XK_Tab);
        else
            Tap(c < 0x100 ? c : 0x01000000 | c);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Settle();
}

void RealInput::Key(const std::string& chord)
{
    std::vector<KeyCode> held;
    std::stringstream parts(chord);
    std::string part;
    std::vector<std::string> names;
    while (std::getline(parts, part, '+'))
        names.push_back(part);
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        held.push_back(XKeysymToKeycode(m_display, KeySymOf(names[i])));
        XTestFakeKeyEvent(m_display, held.back(), True, CurrentTime);
    }
    Tap(KeySymOf(names.back()));
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
    Settle();
}

}  // namespace olvex::test

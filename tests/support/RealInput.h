#pragma once

// Input as a person gives it: pointer and keyboard events made by the X
// server itself (XTest), so that they reach the program the way a mouse and a
// keyboard do, through the window manager's focus and the toolkit's own
// hit-testing. Usable from any thread: it keeps a connection of its own.

#include <string>

typedef struct _XDisplay Display;

namespace olvex::test {

class RealInput {
public:
    RealInput();
    ~RealInput();
    RealInput(const RealInput&) = delete;
    RealInput& operator=(const RealInput&) = delete;

    void MoveTo(int x, int y);
    // Button 1 is the left, 2 the middle, 3 the right one.
    void Click(int x, int y, int button = 1);
    void DoubleClick(int x, int y);
    void Press(int button);
    void Release(int button);

    // Types text (UTF-8) key by key.
    void Type(const std::string& text);
    // A key or a chord, as X names keys: "Return", "Escape", "space",
    // "ctrl+a", "alt+F4", "shift+Tab".
    void Key(const std::string& chord);

private:
    void Settle();
    void Tap(unsigned long keysym);

    Display* m_display = nullptr;
};

}  // namespace olvex::test

#pragma once

// The X clipboard is one for every process on the display, and the window
// suites run side by side under one server: a test that writes the clipboard
// and reads it back holds a ClipboardLock from the write to the last read,
// or another suite's copy lands in between.

#include <wx/string.h>

namespace olvex::test {

class ClipboardLock {
public:
    ClipboardLock();
    ~ClipboardLock();
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    int m_fd = -1;
};

// The clipboard's text, or "<no text>" when it holds none.
wxString ClipboardText();

}  // namespace olvex::test

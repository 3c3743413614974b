#pragma once

// Our own scroll bars in place of the desktop's for one window: the
// desktop's bars are hidden (their adjustments keep the scroll state the
// toolkit's calls read and write), the window's client area gives up a
// strip on the right and at the bottom, and our bars stand there beside
// it, siblings of the window, so they neither cover nor scroll with its
// content. Under the desktop's colours the desktop's bars come back.

#include <cstddef>

class wxWindow;

namespace platform {
class OwnScrollBar;
}

namespace qorThemes {

class ThemedScrollBars {
public:
    // Attaches our bars to a window with the desktop's scroll bars; other
    // windows and windows already attached are left alone. The bars go
    // with the window.
    static void Attach(wxWindow* window);
    // Every attached window shows our bars or the desktop's, as the switch
    // of the themed scroll bars says.
    static void SwitchAll();
    // The bars of an attached window; null for another window.
    static ThemedScrollBars* Find(const wxWindow* window);
    static std::size_t CountAttached();

    // wxVERTICAL or wxHORIZONTAL; null when the window has no such bar.
    platform::OwnScrollBar* GetBar(int orientation) const;
    // Places and shows or hides the bars for the window's scroll state.
    void Layout();

    ThemedScrollBars(const ThemedScrollBars&) = delete;
    ThemedScrollBars& operator=(const ThemedScrollBars&) = delete;
    ~ThemedScrollBars();

private:
    explicit ThemedScrollBars(wxWindow* window);
    void Switch();

    wxWindow* m_window;
    // Vertical, then horizontal.
    platform::OwnScrollBar* m_bars[2] = {nullptr, nullptr};
    // The square where both bars meet.
    wxWindow* m_corner = nullptr;
    int m_nativePolicy[2] = {0, 0};
    bool m_themed = false;
    int m_reserved[2] = {0, 0};
};

}  // namespace qorThemes

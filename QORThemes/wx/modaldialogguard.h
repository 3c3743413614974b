#pragma once

// Held around the ShowModal of the program's dialogs and message boxes: while
// the outermost guard lives, popup menus are not themed. The guard that took
// the flag clears it when it ends.

namespace qorThemes {

class ModalDialogGuard {
public:
    ModalDialogGuard();
    ~ModalDialogGuard();
    ModalDialogGuard(const ModalDialogGuard&) = delete;
    ModalDialogGuard& operator=(const ModalDialogGuard&) = delete;

    // True while any guard lives.
    static bool IsModalDialogShown();

private:
    bool m_tookFlag = false;
};

}  // namespace qorThemes

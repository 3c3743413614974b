#pragma once

#include <wx/modalhook.h>

// Counts the modal windows of the program while they are open: its own
// dialogs and the toolkit's message boxes, file and print dialogs alike.
// Each runs an event loop of its own over the windows below it, which must
// not go from under it.
class ModalWindows : private wxModalDialogHook {
public:
    // Starts counting, once for the program; a window opened before is not
    // counted.
    static void Watch();
    static bool AnyOpen();

private:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

    int m_open = 0;
};

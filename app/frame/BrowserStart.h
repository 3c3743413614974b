#pragma once

// Opens a web address in the desktop's browser and says when none took it.
//
// xdg-open, where it is installed, picks the browser as the desktop does; it
// starts whatever it finds and may run as long as that browser runs, so its
// end is watched rather than waited for: an exit status other than 0 means
// that no browser took the address. Without xdg-open the desktop's handler of
// the address's scheme is started directly.

#include <functional>

#include <wx/process.h>
#include <wx/string.h>

class BrowserStart : public wxProcess {
public:
    // Starts the browser on `url`; `noBrowser` runs on the main thread, now or
    // once xdg-open has ended, when no browser took the address.
    static void Open(const wxString& url, std::function<void()> noBrowser);

    // The object deletes itself at its end.
    void OnTerminate(int pid, int status) override;

private:
    explicit BrowserStart(std::function<void()> noBrowser) : m_noBrowser(std::move(noBrowser)) {}

    std::function<void()> m_noBrowser;
};

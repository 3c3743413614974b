#include "tests/support/SharedClipboard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/clipbrd.h>

#include "tests/support/Screenshot.h"

namespace olvex::test {

ClipboardLock::ClipboardLock()
{
    const char* display = std::getenv("DISPLAY");
    const std::string path = "/tmp/olvex-test-clipboard-" + std::string(display != nullptr ? display : "") + ".lock";
    m_fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // While it waits, this process may still own the clipboard from an
    // earlier copy, and the holder's read is answered from here: the events
    // keep turning.
    if (m_fd >= 0)
        PumpWindowsUntil([this] { return ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }, 600000);
}

ClipboardLock::~ClipboardLock()
{
    // The next holder reads nothing of this test's text, and nobody asks
    // this process for it once the lock is gone.
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    PumpWindowsUntil([] { return false; }, 20);
    if (m_fd >= 0)
        ::close(m_fd);  // closing the only descriptor releases the lock
}

wxString ClipboardText()
{
    wxClipboardLocker locker;
    wxTextDataObject data;
    if (!locker || !wxTheClipboard->GetData(data))
        return "<no text>";
    return data.GetText();
}

}  // namespace olvex::test

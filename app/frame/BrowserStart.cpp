/*
 * Hands an address to xdg-open, or to the scheme's handler where that is not installed, and
 * reports failure through one callback.
 */
#include "app/frame/BrowserStart.h"

#include <memory>

#include "platform/AppPaths.h"
#include "platform/ChildProcess.h"
#include "platform/FileAssociation.h"
#include "platform/FileNameConversion.h"

void BrowserStart::Open(const wxString& url, std::function<void()> noBrowser)
{
    const wxString opener = platform::FindProgramOnPath("xdg-open");
    if (opener.empty()) {
        if (!platform::LaunchSchemeHandler(url))
            noBrowser();
        return;
    }
    // The watcher exists only for a program that started; it then owns itself.
    std::unique_ptr<BrowserStart> watcher(new BrowserStart(noBrowser));
    const std::vector<std::string> argv{platform::FileNameBytes(opener), url.ToStdString(wxConvUTF8)};
    // After a successful start OnTerminate deletes the watcher, so the unique_ptr must let go;
    // otherwise it would be deleted twice.
    if (platform::ChildProcess::StartWatched(argv, watcher.get()) != 0)
        watcher.release();
    else
        noBrowser();
}

void BrowserStart::OnTerminate(int /*pid*/, int status)
{
    // The callback is a member, so it runs before the deletion.
    if (status != 0)
        m_noBrowser();
    delete this;
}

#include "platform/PrivateTempFolder.h"
#include "platform/FileNameConversion.h"

#include <cerrno>
#include <mutex>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace platform {

bool EnsurePrivateFolder(const wxString& path)
{
    const wxScopedCharBuffer native = platform::NativeName(path);
    if (::mkdir(native, 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(native, &st) != 0)
        return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 07777) != 0700 && ::chmod(native, 0700) != 0)
        return false;
    return true;
}

namespace {

std::mutex g_chosenLock;
wxString g_chosen;

wxString SystemTempFolder()
{
    const wxString folder = wxFileName::GetTempDir();
    return folder.empty() ? wxString("/tmp") : folder;
}

}  // namespace

wxString GetTempFolder()
{
    {
        const std::lock_guard hold(g_chosenLock);
        if (!g_chosen.empty())
            return g_chosen;
    }
    return SystemTempFolder();
}

void SetChosenTempFolder(const wxString& folder)
{
    const std::lock_guard hold(g_chosenLock);
    g_chosen = folder;
}

wxString GetPrivateTempBase()
{
    const wxString base = SystemTempFolder();
    const wxString folder = wxFileName(base, "olvex-" + std::to_string(::geteuid())).GetFullPath();
    return EnsurePrivateFolder(folder) ? folder : wxString();
}

int CreateExclusiveFile(const wxString& path)
{
    return ::open(platform::NativeName(path), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace platform

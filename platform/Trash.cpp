#include "platform/Trash.h"
#include "platform/FileNameConversion.h"

#include <algorithm>
#include <cstdlib>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

wxString HomeTrash()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/')
        return wxString::FromUTF8(dataHome) + "/Trash";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/')
        return wxString();
    return wxString::FromUTF8(home) + "/.local/share/Trash";
}

bool IsRealFolder(const wxString& path)
{
    struct stat info;
    return ::lstat(platform::NativeName(path), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HoldsItems(const wxString& trash)
{
    if (trash.empty() || !IsRealFolder(trash) || !IsRealFolder(trash + "/files"))
        return false;
    DIR* files = ::opendir(platform::NativeName(trash + "/files"));
    if (files == nullptr)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(files)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            found = true;
            break;
        }
    }
    ::closedir(files);
    return found;
}

}  // namespace

std::vector<wxString> ListTrashFolders(const wxString& mountsFile)
{
    std::vector<wxString> candidates = {HomeTrash()};
    const wxString uid = wxString::Format("%u", static_cast<unsigned>(::getuid()));
    for (const MountEntry& mount : ReadMounts(mountsFile)) {
        const wxString top = mount.mountPoint == "/" ? wxString() : mount.mountPoint;
        // The shared ".Trash" must itself be a real folder, never a link.
        if (IsRealFolder(top + "/.Trash"))
            candidates.push_back(top + "/.Trash/" + uid);
        candidates.push_back(top + "/.Trash-" + uid);
    }
    std::vector<wxString> folders;
    for (const wxString& candidate : candidates) {
        if (std::find(folders.begin(), folders.end(), candidate) == folders.end() && HoldsItems(candidate))
            folders.push_back(candidate);
    }
    return folders;
}

}  // namespace platform

#include "platform/AppDataFolder.h"

#include <cstdlib>

#include <wx/filename.h>
#include <wx/utils.h>

namespace platform {

namespace {

// An XDG base folder: the variable when it holds an absolute path, else the
// fallback below the home folder.
wxString XdgBaseDir(const char* variable, const char* belowHome)
{
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
        return wxString::FromUTF8(value);
    return wxGetHomeDir() + "/" + belowHome;
}

}  // namespace

wxString GetUserAppDataDir()
{
    return XdgBaseDir("XDG_CONFIG_HOME", ".config");
}

wxString GetUserDataDir()
{
    return XdgBaseDir("XDG_DATA_HOME", ".local/share");
}

wxString GetProductAppDataDir()
{
    wxFileName dir = wxFileName::DirName(GetUserAppDataDir());
    dir.AppendDir("Qorsoft");
    dir.AppendDir("Olvex");
    return dir.GetPath();
}

}  // namespace platform

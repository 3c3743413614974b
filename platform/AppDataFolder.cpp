#include "platform/AppDataFolder.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

namespace platform {

wxString GetUserAppDataDir()
{
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return paths.GetUserConfigDir();
}

wxString GetProductAppDataDir()
{
    wxFileName dir = wxFileName::DirName(GetUserAppDataDir());
    dir.AppendDir("Qorsoft");
    dir.AppendDir("Olvex");
    return dir.GetPath();
}

}  // namespace platform

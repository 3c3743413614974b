#include "util/ApplicationLog.h"

#include <wx/filename.h>

#include "platform/AppDataFolder.h"
#include "util/LogRecord.h"

bool PrepareApplicationLog(const wxString& productDataDir)
{
    wxFileName folder = wxFileName::DirName(productDataDir);
    folder.AppendDir("Logs");
    if (!folder.DirExists() && !folder.Mkdir(0777, wxPATH_MKDIR_FULL))
        return false;
    LogRecord::SetLogFilePath(wxFileName(folder.GetPath(), "application.log").GetFullPath());
    LogRecord::SetFileMode(true);
    LogRecord::OpenLogFile();
    OVLOG(true).WriteText("Application startup.");
    return true;
}

bool PrepareApplicationLog()
{
    return PrepareApplicationLog(platform::GetProductAppDataDir());
}

void ApplyApplicationLogSetting(bool enableApplicationLog)
{
    if (enableApplicationLog && !LogRecord::GetLogFilePath().empty())
        LogRecord::SetLogging(true);
}

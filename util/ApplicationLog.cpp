/*
 * Prepares the application log by making its folder, pointing LogRecord at the file there, and
 * then opening it or holding the lines until OpenApplicationLog.
 */
#include "util/ApplicationLog.h"

#include <wx/filename.h>

#include "platform/AppDataFolder.h"
#include "util/LogRecord.h"

bool PrepareApplicationLog(const wxString& productDataDir, bool openNow)
{
    wxFileName folder = wxFileName::DirName(productDataDir);
    folder.AppendDir("Logs");
    if (!folder.DirExists() && !folder.Mkdir(0777, wxPATH_MKDIR_FULL))
        return false;
    LogRecord::SetLogFilePath(wxFileName(folder.GetPath(), "application.log").GetFullPath());
    LogRecord::SetFileMode(true);
    if (openNow)
        LogRecord::OpenLogFile();
    else
        HoldApplicationLogLines(true);
    // Comes after the open or the hold, so the line reaches the new file or is kept for it.
    OVLOG(true).WriteText("Application startup.");
    return true;
}

bool PrepareApplicationLog(bool openNow)
{
    return PrepareApplicationLog(platform::GetProductAppDataDir(), openNow);
}

bool OpenApplicationLog()
{
    return LogRecord::OpenLogFile();
}

void ApplyApplicationLogSetting(bool enableApplicationLog)
{
    // A false setting changes nothing; it does not switch logging off.
    if (enableApplicationLog && !LogRecord::GetLogFilePath().empty())
        LogRecord::SetLogging(true);
}

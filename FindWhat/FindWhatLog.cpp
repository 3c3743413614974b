/*
 * Writes a search's log blocks either straight to the file or, for a recording log, into a string
 * added to the file later. Start opens the file and chooses the kinds of block, Write puts each
 * group of lines in one of the two places, and End closes the file. Record copies the kinds from
 * the search's log, and AppendTo moves the recorded text into it.
 */
#include "FindWhat/FindWhatLog.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <wx/datetime.h>
#include <wx/filename.h>

#include "platform/AppDataFolder.h"
#include "platform/FileNameConversion.h"

wxString FindWhatLog::DefaultPath()
{
    return wxFileName(platform::GetProductAppDataDir() + "/Logs", "FindWhat.log").GetFullPath();
}

wxString FindWhatLogTime()
{
    return wxDateTime::Now().Format("%c");
}

void FindWhatLog::Start(bool enabled, int logType, const wxString& path)
{
    if (m_file.IsOpened())
        m_file.Close();
    m_pdfCalls = m_docCalls = m_fileSearches = false;
    if (!enabled)
        return;
    switch (logType) {
    case 1: m_docCalls = true; break;
    case 2: m_pdfCalls = true; break;
    case 3: m_pdfCalls = m_docCalls = true; break;
    case 4: m_fileSearches = true; break;
    // Types outside 1 to 4, 0 among them, switch on all three kinds.
    default: m_pdfCalls = m_docCalls = m_fileSearches = true; break;
    }

    // Appending never follows a link planted at the log's place.
    const int fd = ::open(platform::NativeName(path), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    m_file.Attach(::fdopen(fd, "ab"), path);
    // A failed fdopen leaves the descriptor with this function, which must close it; after success
    // m_file owns it.
    if (!m_file.IsOpened()) {
        ::close(fd);
        return;
    }
    Write({"::New File Content Search::", "", "Search Start Time: " + FindWhatLogTime()});
}

void FindWhatLog::End()
{
    if (!m_file.IsOpened())
        return;
    Write({"Search End Time: " + FindWhatLogTime(), "::End File Content Search::", ""});
    m_file.Close();
}

void FindWhatLog::Record(const FindWhatLog& log)
{
    m_recording = log.IsOn();
    m_pdfCalls = log.m_pdfCalls;
    m_docCalls = log.m_docCalls;
    m_fileSearches = log.m_fileSearches;
    m_recorded.clear();
}

void FindWhatLog::AppendTo(FindWhatLog& log)
{
    // The text is dropped when the search's log is closed; recording stays on for further lines.
    if (!m_recorded.empty() && log.m_file.IsOpened()) {
        const wxScopedCharBuffer utf8 = m_recorded.utf8_str();
        log.m_file.Write(utf8.data(), utf8.length());
        log.m_file.Flush();
    }
    m_recorded.clear();
}

void FindWhatLog::Write(std::initializer_list<wxString> lines)
{
    if (!IsOn())
        return;
    wxString text;
    for (const wxString& line : lines)
        text << line << "\r\n";
    // Recording comes first: such a log keeps its lines in memory even with a file open.
    if (m_recording) {
        m_recorded << text;
        return;
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    m_file.Write(utf8.data(), utf8.length());
    m_file.Flush();
}

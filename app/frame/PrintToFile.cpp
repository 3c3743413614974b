#include "app/frame/PrintToFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <gtk/gtk.h>
#include <wx/filename.h>
#include <wx/gtk/print.h>
#include <wx/translation.h>

#include "platform/FileNameConversion.h"

class PrintToFileWatch::Kept : public wxLog {
public:
    wxArrayString errors;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Error)
            errors.push_back(text);
    }
};

wxString PrintToFileDestination(const wxPrintData& data)
{
    auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
    GtkPrintSettings* settings = native != nullptr ? native->GetPrintConfig() : nullptr;
    if (settings == nullptr)
        return wxString();
    // The printer of GTK's file back end bears this name in the desktop's
    // language.
    const char* printer = gtk_print_settings_get_printer(settings);
    const char* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
    if (printer == nullptr || uri == nullptr || std::strcmp(printer, g_dgettext("gtk30", "Print to File")) != 0)
        return wxString();
    gchar* path = g_filename_from_uri(uri, nullptr, nullptr);
    const wxString file = path != nullptr ? wxString(path, wxConvFile) : wxString();
    g_free(path);
    return file;
}

PrintToFileWatch::PrintToFileWatch() : m_kept(std::make_unique<Kept>())
{
    ::clock_gettime(CLOCK_REALTIME, &m_start);
    m_previous = wxLog::SetActiveTarget(m_kept.get());
    // The program keeps the toolkit's errors quiet; the desktop's words for
    // a failed print come as one of them.
    m_previousLevel = wxLog::GetLogLevel();
    wxLog::SetLogLevel(std::max(m_previousLevel, wxLogLevel(wxLOG_Error)));
}

PrintToFileWatch::~PrintToFileWatch()
{
    StopKeeping();
}

void PrintToFileWatch::StopKeeping()
{
    wxLog::SetLogLevel(m_previousLevel);
    if (wxLog::GetActiveTarget() == m_kept.get())
        wxLog::SetActiveTarget(m_previous);
}

wxString PrintToFileWatch::TakeBack(const wxString& path)
{
    const std::string bytes = platform::FileNameBytes(path);
    struct stat st {};
    if (::lstat(bytes.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        (st.st_mtim.tv_sec > m_start.tv_sec ||
         (st.st_mtim.tv_sec == m_start.tv_sec && st.st_mtim.tv_nsec >= m_start.tv_nsec)))
        ::unlink(bytes.c_str());
    // The desktop's own words for the failure, when it gave some; they are
    // told in the frame's message, not logged.
    const wxString prefix = _("Error while printing: ");
    for (size_t at = 0; at < m_kept->errors.size(); ++at) {
        wxString words;
        if (!m_kept->errors[at].StartsWith(prefix, &words))
            continue;
        m_kept->errors.RemoveAt(at);
        if (!words.Trim().empty())
            return words;
        break;
    }
    // Else what the system says of writing there.
    const std::string folder = platform::FileNameBytes(wxFileName(path).GetPath());
    return ::access(folder.c_str(), W_OK) != 0 ? wxString(std::strerror(errno)) : wxString();
}

void PrintToFileWatch::LogKeptErrors()
{
    StopKeeping();
    for (const wxString& error : m_kept->errors)
        wxLogError("%s", error);
}

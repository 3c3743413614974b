#pragma once

// A print that the desktop's "Print to File" printer takes writes a file the
// person chose in the print dialog. When that file cannot be written, the
// desktop reports an error of the print: these tell it as the file it is.

#include <ctime>
#include <memory>

#include <wx/log.h>
#include <wx/string.h>

class wxPrintData;

// The file the "Print to File" printer writes for a print with `data`, as the
// print dialog left it; empty when another printer takes the print.
wxString PrintToFileDestination(const wxPrintData& data);

// Watches one print into a file from its start.
class PrintToFileWatch {
public:
    // The errors the toolkit logs meanwhile are kept, not shown, however
    // quiet the program keeps its log: the frame tells them in its own
    // message.
    PrintToFileWatch();
    ~PrintToFileWatch();
    PrintToFileWatch(const PrintToFileWatch&) = delete;
    PrintToFileWatch& operator=(const PrintToFileWatch&) = delete;

    // After the print failed to write `path`: removes what it left there, a
    // file changed since the print began (empty or part-written: never a
    // whole print). An older file the desktop kept in place stays. Returns
    // the system's reason the file was not written, as far as it is known.
    wxString TakeBack(const wxString& path);
    // The errors kept but the one TakeBack told: logged as they came.
    void LogKeptErrors();

private:
    class Kept;
    void StopKeeping();

    timespec m_start{};
    std::unique_ptr<Kept> m_kept;
    wxLog* m_previous = nullptr;
    wxLogLevel m_previousLevel = wxLOG_Max;
};

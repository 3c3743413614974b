#pragma once

// A print that the desktop's "Print to File" printer takes writes a file the
// person chose in the print dialog. The desktop would write that file itself,
// replacing an older one as it starts and leaving what it wrote when the disk
// fills. The watch sends the print into a file of the run's own instead and
// puts it into place only once it is whole, as every file a person asks for
// is written: an older file stays until then, and a print that cannot be put
// there is told as the file it is.

#include <gtk/gtkunixprint.h>

#include <memory>

#include <wx/log.h>
#include <wx/string.h>

#include "platform/TextFileWriter.h"

// How a print into a file ended.
struct PrintIntoFile {
    // The file the person chose; empty when the print went to a printer, or
    // nowhere.
    wxString file;
    // Whole in place, or not, with the system's reason.
    platform::WriteOutcome outcome;
    // The desktop's words for a failure it told, in place of the reason.
    wxString words;
    // What failed was the print's own writing in the temporary folder, not
    // the chosen file.
    bool inTemporaryFolder = false;
};

// Watches one print from its start to its end.
class PrintToFileWatch {
public:
    // A print into a file goes into `staged`, a file of the run's own,
    // first. The errors the toolkit logs meanwhile are kept, not shown,
    // however quiet the program keeps its log: the frame tells them in its
    // own message.
    explicit PrintToFileWatch(const wxString& staged);
    // The log as it was before, with the errors kept and not told in it.
    ~PrintToFileWatch();
    PrintToFileWatch(const PrintToFileWatch&) = delete;
    PrintToFileWatch& operator=(const PrintToFileWatch&) = delete;

    // After the print, whose answer is `printed`: a whole print into a file
    // is put into place.
    PrintIntoFile Finish(bool printed);

private:
    class Kept;
    static gboolean OnJobStatus(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer watch);
    static gboolean OnPrintDone(GSignalInvocationHint* hint, guint count, const GValue* values, gpointer watch);
    // Sends a job for the file printer into the staged file instead.
    void Redirect(GtkPrintJob* job);
    void StopWatching();
    // The desktop's words for the failed print, taken out of the kept errors.
    wxString TakeDesktopWords();
    // Puts the staged print into place; false in `into.outcome` when it is
    // not whole or cannot be written there.
    void PutIntoPlace(PrintIntoFile& into);

    wxString m_staged;
    wxString m_target;   // the person's file, once a job for it was sent
    wxString m_chosen;   // the person's file of a print that failed before
    wxString m_format;   // "pdf", "ps" or "svg"
    bool m_temporaryDiskFull = false;
    gulong m_jobHook = 0;
    guint m_jobSignal = 0;
    gulong m_doneHook = 0;
    guint m_doneSignal = 0;
    std::unique_ptr<Kept> m_kept;
    wxLog* m_previous = nullptr;
    wxLogLevel m_previousLevel = wxLOG_Max;
};

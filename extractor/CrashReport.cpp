/*
 * Turns a call stack into text, packs that text into a zip archive and words the message that
 * names the archive. The caller joins the steps: what DescribeStack returns is passed to
 * WriteCrashReport, whose path goes on to CrashReportMessage. An empty path means that no archive
 * exists, so it must be checked before the message is built.
 */
#include "extractor/CrashReport.h"

#include <ctime>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/stackwalk.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include "platform/PrivateTempFolder.h"

namespace {

constexpr const char* kSupportAddress = "support@olvex.example";

class StackText : public wxStackWalker {
public:
    wxString text;

protected:
    void OnStackFrame(const wxStackFrame& frame) override
    {
        text << wxString::Format("%2u ", static_cast<unsigned>(frame.GetLevel())) << frame.GetName();
        if (frame.HasSourceLocation())
            text << " (" << frame.GetFileName() << ":" << frame.GetLine() << ")";
        text << "\n";
    }
};

bool AddEntry(wxZipOutputStream& zip, const wxString& name, const wxString& text)
{
    // The length written is that of the UTF-8 bytes, which exceeds the character count as soon as
    // a name holds non-ASCII letters.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return zip.PutNextEntry(name) && zip.WriteAll(bytes.data(), bytes.length()) && zip.CloseEntry();
}

}  // namespace

wxString DescribeStack()
{
    StackText walker;
    walker.Walk(1);
    return walker.text;
}

wxString WriteCrashReport(const wxString& folder, const wxString& stack, const wxString& version)
{
    // Process 4711 at second 1700000000 gives "Pelmund-report-4711-1700000000.zip"; a second
    // report of the same process within that second would get the same name.
    const wxString path = wxFileName(folder, wxString::Format("Pelmund-report-%ld-%lld.zip", static_cast<long>(::getpid()),
                                                              static_cast<long long>(std::time(nullptr))))
                              .GetFullPath();
    const int fd = platform::CreateExclusiveFile(path);
    if (fd < 0)
        return wxString();
    bool written;
    {
        wxFileOutputStream file(fd);  // owns and closes the descriptor
        wxZipOutputStream zip(file);
        // The order matters: closing the zip stream still writes the archive's directory into
        // `file`, so `file` is closed after it. The first failure ends the chain.
        written = AddEntry(zip, "stack.txt", stack) && (version.empty() || AddEntry(zip, "version.txt", version)) &&
                  zip.Close() && file.Close();
    }
    if (!written) {
        wxRemoveFile(path);
        return wxString();
    }
    return path;
}

wxString CrashReportMessage(const wxString& archive)
{
    return wxString::Format("Report generated in \"%s\". Please send a copy of this report, along with a description "
                            "of the problem, to %s.",
                            archive, kSupportAddress);
}

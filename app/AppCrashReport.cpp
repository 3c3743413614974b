#include "app/AppCrashReport.h"

#include <memory>

#include "util/ProductVersion.h"
#include "platform/PrivateTempFolder.h"

namespace {

class ToolkitPreview : public CrashReportPreview {
public:
    bool Show(wxDebugReport& report) override { return wxDebugReportPreviewStd().Show(report); }
};

}  // namespace

wxString GenerateCrashReport(wxDebugReport::Context context, CrashReportPreview* preview)
{
    wxDebugReportCompress report;
    // The report holds the state of the process: it is kept where only this
    // user can read it.
    const wxString privateFolder = platform::GetPrivateTempBase();
    if (!privateFolder.empty())
        report.SetCompressedFileDirectory(privateFolder);
    report.AddAll(context);
    report.AddText("version.txt", OV_PRODUCT_VERSION, "Product Version");
    ToolkitPreview toolkit;
    if (!(preview != nullptr ? preview : &toolkit)->Show(report))
        return wxString();
    if (!report.Process())
        return wxString();
    // The report's own files stay beside the compressed one.
    report.Reset();
    return report.GetCompressedFileName();
}

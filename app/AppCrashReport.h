#pragma once

// The crash report: a compressed debug report with the product version that
// the user reviews before it is kept.

#include <wx/debugrpt.h>

// Asks the user to accept the report; the program shows the toolkit's
// preview dialog, tests answer for the user.
class CrashReportPreview {
public:
    virtual ~CrashReportPreview() = default;
    virtual bool Show(wxDebugReport& report) = 0;
};

// Builds the report for a context, lets the preview decide and keeps the
// compressed file when accepted. Returns its path, empty when cancelled or
// when it could not be written. A null preview uses the toolkit's dialog.
wxString GenerateCrashReport(wxDebugReport::Context context, CrashReportPreview* preview);

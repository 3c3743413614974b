#pragma once

#include <wx/string.h>

// The call stack of the calling thread, one frame a line.
wxString DescribeStack();

// Writes a crash report into `folder`: a new zip archive holding "stack.txt"
// (`stack`) and, when `version` is not empty, "version.txt" (the product
// version). Returns the archive's path, or an empty text when it cannot be
// written (a half-written archive is removed).
wxString WriteCrashReport(const wxString& folder, const wxString& stack, const wxString& version);

// The message that tells the user where the report lies.
wxString CrashReportMessage(const wxString& archive);

#pragma once

#include <wx/string.h>

// The outcome of turning one document into text. The extractor program ends
// with these values as its exit code; the PDF converter's exit codes are
// mapped onto them.
enum DocResult {
    doc_OK = 0,
    doc_Corrupted = -1,
    doc_Unsupported = -2,
    doc_Encrypted = -3,
    doc_PdfPassword = -4,
    doc_NoText = -5,
    doc_OpeningOutput = -6,
    doc_ExeMissing = -7,
};

// Any other failure; it has no name.
constexpr int kDocOtherError = -8;

// The name of a result code ("doc_OK" ...), empty for any other value.
wxString DocResultName(int code);

/*
 * Gives each listed document result code its own identifier as text for the extraction log, and an
 * empty string for a code without a case.
 */
#include "FindWhat/DocResult.h"

wxString DocResultName(int code)
{
    switch (code) {
    case doc_OK: return "doc_OK";
    case doc_Corrupted: return "doc_Corrupted";
    case doc_Unsupported: return "doc_Unsupported";
    case doc_Encrypted: return "doc_Encrypted";
    case doc_PdfPassword: return "doc_PdfPassword";
    case doc_NoText: return "doc_NoText";
    case doc_OpeningOutput: return "doc_OpeningOutput";
    case doc_ExeMissing: return "doc_ExeMissing";
    default: return wxString();
    }
}

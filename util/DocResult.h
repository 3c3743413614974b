#pragma once

// The outcome of turning one document into text, one set for the extractor
// program and its caller: the extractor ends with these values as its exit
// code, and the caller maps the PDF converter's exit codes onto them.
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

#pragma once

#include <cstdint>

#include <wx/string.h>

#include "docconv/ExtractedText.h"

// Documents above this size (100 MiB) are refused before they are converted.
constexpr std::uint64_t kMaxExtractionFileSize = 104857600;

// The first road of every extraction: converts `document` with the built-in
// converter and writes its text to `output`. True when the document is
// settled (its text written). `result` always receives the outcome:
//   doc_OK, doc_Corrupted, doc_Unsupported, doc_Encrypted, doc_PdfPassword as
//   the converter reported them (any other converter code: doc_Unsupported);
//   doc_NoText when the document gives no text; doc_OpeningOutput when the
//   output cannot be opened or fully written; doc_Unsupported for a document
//   over the size limit, which is never converted.
// When `logPath` names an existing file, the run is logged there.
bool ExtractDocumentText(const wxString& document, const wxString& output, int& result, const wxString& logPath);

// The result code of a converter code, and the log line that tells it.
int MapConverterCode(int converterCode, wxString& logLine);

// The writing step: the text of a successful conversion into `output`.
// doc_NoText when there is no text, doc_OpeningOutput when the output cannot
// be opened or fully written, else doc_OK.
int WriteExtractedText(const wxString& output, const ExtractedText& extracted);

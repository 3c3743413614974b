/*
 * Runs the built-in conversion of one document and turns each outcome into a result code.
 * ExtractDocumentText checks the size, converts, maps the converter's code with MapConverterCode
 * and, only after a success, hands the text to WriteExtractedText. The result of the last step
 * reached is the one the caller sees, and the log follows the same steps.
 */
#include "extractor/ExtractionDriver.h"

#include <wx/filename.h>

#include "docconv/DocumentConverter.h"
#include "docconv/Utf16OutputFile.h"
#include "extractor/ExtractionLog.h"
#include "util/DocResult.h"
#include "util/LogRecord.h"

namespace {

// A size that cannot be read counts as the largest 32-bit size.
std::uint64_t DocumentSize(const wxString& document)
{
    const wxULongLong size = wxFileName::GetSize(document);
    // The substitute 4294967295 lies above the limit of 104857600, so a document whose size cannot
    // be read is refused as too large and does not reach the converter.
    return size == wxInvalidSize ? 0xFFFFFFFFu : size.GetValue();
}

}  // namespace

int MapConverterCode(int converterCode, wxString& logLine)
{
    switch (converterCode) {
    case 0: logLine = "Error: doc_OK - Success!\n"; return doc_OK;
    case -1: logLine = "Error: doc_Corrupted\n"; return doc_Corrupted;
    case -3: logLine = "Error: doc_Encrypted - Document is encrypted\n"; return doc_Encrypted;
    case -4: logLine = "Error: doc_PdfPassword - Document needs a password\n"; return doc_PdfPassword;
    // Code -2 has no case of its own and ends here, like every other value not listed.
    default: logLine = "Error: doc_Unsupported - Dunno\n"; return doc_Unsupported;
    }
}

int WriteExtractedText(const wxString& output, const ExtractedText& extracted)
{
    // A null pointer and an empty text are treated alike, before the output is touched.
    if (!extracted.text || extracted.text->empty())
        return doc_NoText;
    if (!WriteUtf16OutputFile(output, *extracted.text)) {
        OVLOG(false) << "can't open file '" << output << "'" << std::endl;
        return doc_OpeningOutput;
    }
    return doc_OK;
}

bool ExtractDocumentText(const wxString& document, const wxString& output, int& result, const wxString& logPath)
{
    ExtractionLog log(logPath);
    const wxFileName documentName(document);
    log.Add("\n\n==== Extracting: " + documentName.GetFullName());
    log.Add("Source: " + documentName.GetFullPath());
    log.Add("Destination: " + wxFileName(output).GetFullPath());

    // The limit itself is allowed: 104857600 bytes are converted, 104857601 are refused.
    if (DocumentSize(document) > kMaxExtractionFileSize) {
        log.Add("Error: Max Extraction File Size Exceeded");
        result = doc_Unsupported;
        return false;
    }

    ExtractedText extracted;
    wxString logLine;
    result = MapConverterCode(ExtractTextFromFileW(document, extracted), logLine);
    log.Add(logLine);
    if (result != doc_OK)
        return false;
    result = WriteExtractedText(output, extracted);
    if (result == doc_OpeningOutput)
        log.Add("Error: doc_OpeningOutput - Extractor could not open destination file for some reason.\n");
    // Released only after the writing step, which reads the text, and whatever that step answered.
    FreeExtractedText(extracted);
    return result == doc_OK;
}

#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the PDF reader hands on of one document.
struct PdfPages {
    int code = 0;  // the converter frame's result code (an empty text is no failure)
    std::uint32_t pageCount = 0;
    // Page index -> page object and decoded content, for pages with content.
    std::map<std::uint32_t, std::pair<std::uint32_t, std::string>> pages;
};

// Reads `document` (its bytes) through the converter frame with the PDF
// reader, `password` given when not null.
PdfPages ReadPdfDocumentPages(const std::string& document, const char16_t* password = nullptr);

// Page index -> content, of the pages with content.
std::map<std::uint32_t, std::string> Contents(const PdfPages& pages);

std::string ReadFixture(const std::string& name);

// A PDF of `objects` (numbered from 1) with a cross-reference table; the
// trailer has /Size, /Root 1 0 R and `trailerExtra`, in which "%XREF%"
// stands for the table's offset.
std::string BuildPdf(const std::vector<std::string>& objects, const std::string& trailerExtra = "");

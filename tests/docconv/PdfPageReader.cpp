/*
 * Gives the PDF tests their documents and collects what the reader makes of them. A document, read
 * from a fixture or built from object bodies, runs through the converter frame, which calls the
 * PDF reader; the reader hands each page's decoded content to a sink that files it under the page
 * index. Because the result owns copies of the bytes, it can be compared after the conversion has
 * ended.
 */
#include "tests/docconv/PdfPageReader.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "docconv/DocumentConverter.h"
#include "docconv/PdfReader.h"

PdfPages ReadPdfDocumentPages(const std::string& document, const char16_t* password)
{
    PdfPages result;
    const PdfPageSink sink = [&](PdfDocument& doc, const InputSpan& content, std::int64_t, const std::uint16_t*) {
        // The page list holds 32-bit object numbers, so page index 3 is read 12 bytes in; the
        // 64-bit factor keeps the product from wrapping.
        const std::uint32_t page = doc.context.area.View().U32(doc.pageList + std::uint64_t{doc.pageIndex} * 4);
        result.pageCount = doc.pageCount;
        result.pages[doc.pageIndex] = {page, std::string(reinterpret_cast<const char*>(content.At(0, content.Size())),
                                                         content.Size())};
    };
    ExtractedText extracted;
    extracted.password = password;
    const InputSpan input(reinterpret_cast<const std::uint8_t*>(document.data()), document.size());
    result.code = ConvertInput(input, extracted, true, [&](ConversionContext& context) {
        context.docKind = kDocPdf;
        return ReadPdfPages(context, sink) ? 0 : 1;
    });
    return result;
}

// Drops the page object numbers, so documents that number their objects differently can still
// compare equal.
std::map<std::uint32_t, std::string> Contents(const PdfPages& pages)
{
    std::map<std::uint32_t, std::string> contents;
    for (const auto& [index, page] : pages.pages)
        contents[index] = page.second;
    return contents;
}

// Binary mode keeps the bytes, and with them the file's offsets, unchanged. A file that cannot be
// opened gives an empty string.
std::string ReadFixture(const std::string& name)
{
    std::ifstream in(OLVEX_TEST_DATA_DIR "/docconv/pdf/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string BuildPdf(const std::vector<std::string>& objects, const std::string& trailerExtra)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // A table row is exactly 20 bytes: ten digits, a space, five digits, a space, "n", a space
        // and the line feed; the 21st byte is for the terminating null.
        char row[21];
        std::snprintf(row, sizeof row, "%010zu 00000 n \n", offset);
        pdf += row;
    }
    std::string extra = trailerExtra;
    // The offset is known only once the objects are laid out, hence the placeholder. With " /Prev
    // %XREF%" the table names itself as its predecessor.
    if (const std::size_t mark = extra.find("%XREF%"); mark != std::string::npos)
        extra.replace(mark, 6, std::to_string(xref));
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R" + extra + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

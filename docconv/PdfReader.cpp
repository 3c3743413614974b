/*
 * Drives the reading of a PDF from its cross-reference data to the joined text. ReadDocument runs
 * the steps in their required order: cross-reference first, then the page tree, then the pages,
 * each relying on what the one before left in the PdfDocument. ConvertPdf supplies a sink that
 * collects text per page and joins it at the end, while ReadPdfPages passes the content to the
 * caller's own sink.
 */
#include "docconv/PdfReader.h"

#include "docconv/NameHash.h"
#include "docconv/PdfCrossReference.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "docconv/PdfPageText.h"
#include "docconv/TextOutput.h"

namespace {

constexpr std::uint32_t kHashPages = HashName("Pages");

// Reads the document; false when it is locked. `catalog` tells whether the
// catalog was found.
bool ReadDocument(PdfDocument& doc, const PdfPageSink& sink, bool& catalog)
{
    ReadPdfCrossReference(doc);
    catalog = false;
    if (doc.locked)
        return false;
    const PdfObjectText root = PdfObjectBody(doc, doc.rootObject);
    // A missing catalog is not a locked document: the result is true and `catalog` stays false.
    if (!root.Exists())
        return true;
    catalog = true;
    std::uint32_t pages = 0;
    ScanPdfNames(root.text, root.begin, root.end, [&](const PdfName& name) {
        if (name.depth == 1 && name.hash == kHashPages)
            pages = ParsePdfReference(root.text, name.after, root.end, nullptr) & kPdfIndexMask;
        return pages == 0;
    });
    if (pages != 0)
        WalkPageTree(doc, pages, 0);
    // Sized before the pages are read, because ConvertPdf's sink indexes it by page number. A
    // dropped page keeps its slot, so the order holds.
    doc.pageTexts.assign(doc.pageCount, std::u16string());
    ProcessPdfPages(doc, sink);
    return true;
}

// The pages' texts, one after the other.
void JoinPageTexts(PdfDocument& doc)
{
    TextOutput output(doc.context);
    for (const std::u16string& text : doc.pageTexts) {
        for (const char16_t unit : text)
            output.Put(unit);
    }
    output.Finish();
}

}  // namespace

bool ReadPdfPages(ConversionContext& context, const PdfPageSink& sink)
{
    PdfDocument doc(context);
    bool catalog = false;
    return ReadDocument(doc, sink, catalog);
}

bool ConvertPdf(ConversionContext& context)
{
    PdfDocument doc(context);
    bool catalog = false;
    const PdfPageSink pageText = [](PdfDocument& reader, const InputSpan& content, std::int64_t rotate,
                                    const std::uint16_t* box) {
        ExtractPageText(reader, content, rotate, box, reader.pageTexts[reader.pageIndex]);
    };
    if (!ReadDocument(doc, pageText, catalog))
        return false;
    // Without a catalog no TextOutput is created, yet the call still succeeds.
    if (catalog)
        JoinPageTexts(doc);
    return true;
}

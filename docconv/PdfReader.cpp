#include "docconv/PdfReader.h"

#include <cstring>

#include "docconv/NameHash.h"
#include "docconv/PdfCrossReference.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"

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
    doc.pageTexts = doc.context.area.Allocate(std::uint64_t{doc.pageCount} * 8, 8);
    ProcessPdfPages(doc, sink);
    return true;
}

// The texts of the page slots, one after the other, after their length.
void JoinPageTexts(PdfDocument& doc)
{
    WorkArea& area = doc.context.area;
    const std::uint64_t output = area.Allocate(4, 4);
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < doc.pageCount; ++i) {
        const std::uint64_t slot = area.View().U32(doc.pageTexts + std::uint64_t{i} * 8) |
                                   std::uint64_t{area.View().U32(doc.pageTexts + std::uint64_t{i} * 8 + 4)} << 32;
        if (slot == 0)
            continue;
        const std::uint64_t length = area.View().U32(slot) & ~std::uint64_t{1};
        const std::uint64_t copy = area.Allocate(length);
        std::memmove(area.Bytes(copy, length), area.View().At(slot + 4, length), length);
        total += length;
    }
    if (total > 0xFFFFFFFF)
        RaiseConversionFault();
    area.PutU32(output, static_cast<std::uint32_t>(total));
    doc.context.outputText = output;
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
    // Page text is written into the slots by the text layout, which is not
    // built in yet: the pages are read and give no text.
    const PdfPageSink noText = [](PdfDocument&, const InputSpan&, std::int64_t, const std::uint16_t*) {};
    if (!ReadDocument(doc, noText, catalog))
        return false;
    if (catalog)
        JoinPageTexts(doc);
    return true;
}

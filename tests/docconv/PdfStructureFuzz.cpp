// PDF files are outside input: the cross-reference reader, the object and
// page-tree readers and the stream decoding behind them must end with a
// result, never a fault, whatever the bytes.

#include <cstddef>
#include <cstdint>

#include "docconv/DocumentConverter.h"
#include "docconv/PdfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    ExtractedText extracted;
    extracted.password = u"user";
    std::uint64_t contentBytes = 0;
    ConvertInput(InputSpan(data, size), extracted, true, [&](ConversionContext& context) {
        context.docKind = kDocPdf;
        const PdfPageSink sink = [&](PdfDocument&, const InputSpan& content, std::int64_t, const std::uint16_t*) {
            contentBytes += content.Size();
        };
        return ReadPdfPages(context, sink) ? 0 : 1;
    });
    FreeExtractedText(extracted);
    return contentBytes == ~std::uint64_t{0};
}

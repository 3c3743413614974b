// Stream data and its filter chain are outside input: the first byte picks
// up to three filters (two bits each: none, LZW, Flate, ASCII85) and whether
// the data is first decrypted (RC4 or AES); the rest is the stream.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "docconv/PdfStreamFilters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    WorkArea area;
    if (!area.Commit(4096))
        return 0;
    ConversionContext context(InputSpan(data, size), area);
    PdfDocument doc(context);
    const std::uint8_t pick = data[0];
    constexpr std::uint32_t kCodes[4] = {0, kPdfFilterLzw, kPdfFilterFlate, kPdfFilterAscii85};
    PdfStream stream;
    stream.text = InputSpan(data, size);
    stream.dataBegin = 1;
    stream.length = size - 1;
    stream.found = true;
    for (int i = 0; i < 3; ++i) {
        if (const std::uint32_t code = kCodes[pick >> (2 * i) & 3])
            stream.filters.word |= code << (4 * stream.filters.count++);
    }
    doc.keyLength = (pick & 0x40) ? 16 : 0;
    doc.aes = (pick & 0x80) != 0;
    std::memset(doc.fileKey, 0x5A, sizeof doc.fileKey);
    DecodePdfStream(doc, stream, 7, true, size * 8 + 64);
    ParseFilterList(stream.text, 0, size);
    std::vector<std::uint8_t> rows(data, data + size);
    ApplyPngUpPredictor(rows.data(), pick % 16, rows.size());
    return 0;
}

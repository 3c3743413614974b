// Content streams and character maps are outside input: the interpreter
// runs over the bytes after the first "\n\n" with three fonts (a standard
// font, one with differences, a two-byte font whose map is the bytes
// before), and must stay inside its data.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/NameHash.h"
#include "docconv/PdfCMap.h"
#include "docconv/PdfPageText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    WorkArea area;
    if (!area.Commit(4096))
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find("\n\n");
    const std::size_t mapSize = split == std::string::npos ? 0 : split;
    ConversionContext context(InputSpan(data, size), area);
    PdfDocument doc(context);
    int map = -1;
    ParseCMap(doc, InputSpan(data, mapSize), map);

    PdfFont standard;
    standard.nameHash = HashName("F1");
    standard.firstChar = 32;
    standard.lastChar = 126;
    standard.widths.assign(95, 500);
    PdfFont differences;
    differences.nameHash = HashName("F2");
    differences.encoding = 0;
    PdfEncodingTable table;
    table.lastCode = 200;
    table.spaceCode = 150;
    table.values[150] = u' ';
    table.values[65] = u'A';
    doc.encodings.push_back(table);
    PdfFont twoByte;
    twoByte.nameHash = HashName("F3");
    twoByte.kind = kPdfEncodingTwoByte;
    twoByte.charMap = map;
    doc.fonts = {standard, differences, twoByte};

    const std::size_t start = split == std::string::npos ? 0 : split + 2;
    const std::uint16_t box[4] = {0, 0, 612, 792};
    std::u16string text;
    ExtractPageText(doc, InputSpan(data + start, size - start), static_cast<std::int64_t>(size % 3) * 90 - 90, box,
                    text);
    return 0;
}

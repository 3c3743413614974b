// The parts of a spreadsheet package are outside input: the fuzzed bytes
// become its worksheet, shared strings and styles at once, behind a workbook
// that names the worksheet twice.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/ZipWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    const std::string package = olvex::test::WriteZip(
        {{"xl/workbook.xml", "<sheets><sheet r:id=\"rId1\"/><sheet r:id=\"rId2\"/></sheets>"},
         {"xl/_rels/workbook.xml.rels", "<Relationship Id=\"rId1\" Target=\"s.xml\"/><Relationship Id=\"rId2\" "
                                        "Target=\"/xl/s.xml\"/>"},
         {"xl/s.xml", xml},
         {"xl/sharedStrings.xml", xml},
         {"xl/styles.xml", xml}});
    ExtractedText extracted;
    ConvertInput(InputSpan(reinterpret_cast<const std::uint8_t*>(package.data()), package.size()), extracted, false);
    return 0;
}

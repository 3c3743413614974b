// The XML of a package's parts is outside input: the fuzzed bytes become
// the parts of a package whose kind the first byte picks: the content.xml
// and styles.xml of an OpenDocument file, the body, numbering, header and
// footer of a word-processing package, or the slide of a presentation.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/ZipWriter.h"

namespace {

std::string Package(std::uint8_t kind, const std::string& xml)
{
    using olvex::test::WriteZip;
    static const char* const kOpenDocumentKinds[] = {"text", "spreadsheet", "presentation"};
    switch (kind % 5) {
    case 3:
        return WriteZip({{"word/document.xml", xml},
                         {"word/numbering.xml", xml},
                         {"word/header1.xml", xml},
                         {"word/footer1.xml", xml}});
    case 4:
        return WriteZip({{"ppt/presentation.xml", "<p:sldId r:id=\"rId1\"/><p:sldId r:id=\"rId1\"/>"},
                         {"ppt/_rels/presentation.xml.rels", "<Relationship Id=\"rId1\" Target=\"s.xml\"/>"},
                         {"ppt/s.xml", xml}});
    default:
        return WriteZip({{"mimetype", std::string("application/vnd.oasis.opendocument.") + kOpenDocumentKinds[kind % 5]},
                         {"content.xml", xml},
                         {"styles.xml", xml}});
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string package = Package(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    ExtractedText extracted;
    ConvertInput(InputSpan(reinterpret_cast<const std::uint8_t*>(package.data()), package.size()), extracted, false);
    return 0;
}

// The XML of a package's parts is outside input: the fuzzed bytes become
// the content.xml (and styles.xml) of an OpenDocument package, whose kind the
// first byte picks.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/ZipWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const char* const kKinds[] = {"text", "spreadsheet", "presentation"};
    const std::string xml(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string package = olvex::test::WriteZip({{"mimetype", std::string("application/vnd.oasis.opendocument.") +
                                                                        kKinds[data[0] % 3]},
                                                       {"content.xml", xml},
                                                       {"styles.xml", xml}});
    ExtractedText extracted;
    ConvertInput(InputSpan(reinterpret_cast<const std::uint8_t*>(package.data()), package.size()), extracted, false);
    return 0;
}

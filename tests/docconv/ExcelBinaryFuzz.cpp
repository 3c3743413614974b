// The Workbook stream of an Excel binary file is outside input: the fuzzed
// bytes become that stream of a compound file, which is converted whole.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/CompoundFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string file =
        olvex::test::WriteCompoundFile({{u"Workbook", std::string(reinterpret_cast<const char*>(data), size)}});
    ExtractedText extracted;
    ConvertInput(InputSpan(reinterpret_cast<const std::uint8_t*>(file.data()), file.size()), extracted, false);
    return 0;
}

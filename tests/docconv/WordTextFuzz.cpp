// Word documents are outside input: whatever their FIB, tables, runs and
// properties say, the set-up and the text output stay inside the streams
// and the work area. The input is the size of the WordDocument stream (4
// bytes, little-endian), that stream, then the table stream, which also
// serves as the Data stream; they are placed in a sound compound file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/CompoundFileWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t split = std::min<std::size_t>(data[0] | data[1] << 8 | data[2] << 16, bytes.size());
    const std::string table = bytes.substr(split);
    const std::string file = olvex::test::WriteCompoundFile(
        {{u"WordDocument", bytes.substr(0, split)}, {u"1Table", table}, {u"0Table", table}, {u"Data", table}});
    ExtractedText extracted;
    ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), extracted);
    return 0;
}

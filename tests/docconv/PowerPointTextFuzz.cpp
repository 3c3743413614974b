// Presentations are outside input: their records, persist directories and
// edit chains must never lead the reader outside its stream or into a loop.
// The input is the offset of the current edit (4 bytes, little-endian) and
// then the PowerPoint Document stream, placed in a sound compound file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/CompoundFileWriter.h"
#include "tests/docconv/PresentationWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace olvex::test;
    if (size < 4)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string currentUser("\x14\0\0\0\x5F\xC0\x91\xE3", 8);
    currentUser += bytes.substr(0, 4);
    const std::string file = WriteCompoundFile(
        {{u"Current User", RecordBytes(Atom(4086, currentUser))}, {u"PowerPoint Document", bytes.substr(4)}});
    ExtractedText extracted;
    ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(file.data()), file.size(), extracted);
    return 0;
}

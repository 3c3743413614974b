// ZIP archives are outside input: the package reader must end every one
// with a result code, never a fault or a read outside the archive.

#include <cstddef>
#include <cstdint>

#include "docconv/DocumentConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    ExtractedText extracted;
    ConvertInput(InputSpan(data, size), extracted, false);
    return 0;
}

// Documents are outside input: every reader is reached through the memory
// entry point, which must end with a result code, never a fault.

#include <cstddef>
#include <cstdint>

#include "docconv/DocumentConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    ExtractedText extracted;
    ExtractTextFromMemory(data, size, extracted);
    FreeExtractedText(extracted);
    return 0;
}

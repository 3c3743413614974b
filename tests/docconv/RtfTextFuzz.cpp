// RTF documents are outside input: whatever follows the RTF signature, the
// reader stays inside the document and its work area.

#include <cstddef>
#include <cstdint>
#include <string>

#include "docconv/DocumentConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::string document = "{\\rtf1";
    document.append(reinterpret_cast<const char*>(data), size);
    ExtractedText extracted;
    ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(document.data()), document.size(), extracted);
    return 0;
}

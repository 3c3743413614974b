// Compressed streams are outside input: each decoder must stay inside its
// input and its output area, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "docconv/StreamDecoders.h"
#include "docconv/Utf8Char.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const InputSpan input(data, size);
    std::vector<std::uint8_t> out(size * 4 + 64);
    InflateStream(input, out.data(), out.size(), true);
    InflateStream(input, out.data(), out.size(), false);
    DecodeLzw(input, out.data(), out.size());
    for (size_t i = 0; i < size; ++i)
        DecodeUtf8Char(input, i);
    return 0;
}

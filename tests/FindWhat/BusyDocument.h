#pragma once

#include <string>

namespace olvex::test {

// A document that keeps the real extractor busy for seconds: RTF under a
// Word name, as word processors save them, just below the extractor's size
// limit, almost all of it a picture the converter reads past. Its text is
// `text` alone.
inline std::string BusyDocument(const std::string& text)
{
    std::string rtf = "{\\rtf1{\\pict\\pngblip ";
    const std::string hex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef\n";
    const std::size_t size = 100 * 1024 * 1024 - 4096;
    rtf.reserve(size + text.size() + 16);
    while (rtf.size() + hex.size() < size)
        rtf += hex;
    return rtf + "}" + text + "\\par}";
}

}  // namespace olvex::test

#pragma once

#include <cstdint>

#include "docconv/ConversionContext.h"

// Writes a reader's text at the free end of the work area: `outputText` is
// placed there with its length word, and each unit takes the next two bytes,
// so nothing may be allocated while the text grows. Running out of the area
// raises a ConversionFault.
class TextOutput {
public:
    explicit TextOutput(ConversionContext& context);

    void Put(char16_t unit);
    // ASCII characters, one unit each.
    void PutAscii(const std::uint8_t* bytes, std::uint64_t count);
    void PutLineEnd();  // CR LF
    // Writes the length word.
    void Finish();

private:
    ConversionContext& m_context;
};

/*
 * Decodes text one byte at a time, through an ICU converter or, when none is selected, the ANSI
 * table.
 */
#include "docconv/CodePageDecoder.h"

#include <string>

#include <unicode/ucnv.h>

#include "docconv/AnsiCodePage.h"

CodePageDecoder::~CodePageDecoder()
{
    if (m_converter)
        ucnv_close(m_converter);
}

void CodePageDecoder::Select(int codePage)
{
    if (codePage == 1252)
        codePage = 0;
    // Selecting the current page again keeps the converter, together with any half-read character
    // in it.
    if (codePage == m_codePage)
        return;
    if (m_converter)
        ucnv_close(m_converter);
    m_converter = nullptr;
    m_codePage = codePage;
    if (codePage == 0)
        return;
    UErrorCode status = U_ZERO_ERROR;
    m_converter = ucnv_open(("cp" + std::to_string(codePage)).c_str(), &status);
    if (U_FAILURE(status)) {
        if (m_converter)
            ucnv_close(m_converter);
        m_converter = nullptr;
        // An unknown page falls back to the ANSI table.
        m_codePage = 0;
    }
}

void CodePageDecoder::Decode(std::uint8_t byte, std::u16string& out)
{
    if (!m_converter) {
        out.push_back(AnsiToUnicode(byte));
        return;
    }
    const char source[1] = {static_cast<char>(byte)};
    const char* from = source;
    UChar units[8];
    UChar* to = units;
    UErrorCode status = U_ZERO_ERROR;
    // Without a flush, a lead byte yields nothing and waits in the converter: in cp932, 0x82
    // appends nothing and the following 0xA0 appends U+3042.
    ucnv_toUnicode(m_converter, &to, units + 8, &from, source + 1, nullptr, false, &status);
    out.append(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(to - units));
}

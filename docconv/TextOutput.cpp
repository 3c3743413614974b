/*
 * Builds UTF-16 text in the work area behind a four-byte length word. The constructor reserves
 * that word, the Put functions append units and count their bytes, and Finish stores the count, so
 * it must come last.
 */
#include "docconv/TextOutput.h"

TextOutput::TextOutput(ConversionContext& context) : m_context(context)
{
    m_context.outputText = m_context.area.Allocate(4, 4);
    m_context.outputBytes = 0;
}

void TextOutput::Put(char16_t unit)
{
    m_context.area.PutU16(m_context.area.Allocate(2), unit);
    m_context.outputBytes += 2;
}

void TextOutput::PutAscii(const std::uint8_t* bytes, std::uint64_t count)
{
    std::uint8_t* units = m_context.area.Bytes(m_context.area.Allocate(2 * count), 2 * count);
    for (std::uint64_t i = 0; i < count; ++i) {
        units[2 * i] = bytes[i];
        // A zero high byte turns an ASCII byte into a little-endian unit.
        units[2 * i + 1] = 0;
    }
    m_context.outputBytes += 2 * count;
}

void TextOutput::PutLineEnd()
{
    Put(u'\r');
    Put(u'\n');
}

void TextOutput::Finish()
{
    m_context.area.PutU32(m_context.outputText, static_cast<std::uint32_t>(m_context.outputBytes));
}

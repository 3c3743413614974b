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

void TextOutput::PutLineEnd()
{
    Put(u'\r');
    Put(u'\n');
}

void TextOutput::Finish()
{
    m_context.area.PutU32(m_context.outputText, static_cast<std::uint32_t>(m_context.outputBytes));
}

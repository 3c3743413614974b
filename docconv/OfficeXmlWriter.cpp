/*
 * Passes a reader's text on to TextOutput while keeping separators in m_held as runs of one unit
 * with a count. Text flushes the runs before it; EndRow, EndSheet and Finish discard runs that no
 * text followed.
 */
#include "docconv/OfficeXmlWriter.h"

OfficeXmlWriter::OfficeXmlWriter(ConversionContext& context, bool holdLineEnds)
    : m_context(context), m_output(context), m_holdLineEnds(holdLineEnds)
{
}

void OfficeXmlWriter::Put(char16_t unit)
{
    Flush();
    m_output.Put(unit);
    m_sheetHasText = true;
}

void OfficeXmlWriter::PutAscii(const std::uint8_t* bytes, std::uint64_t count)
{
    Flush();
    m_output.PutAscii(bytes, count);
    m_sheetHasText |= count > 0;
}

void OfficeXmlWriter::PutLineEnd()
{
    if (m_holdLineEnds) {
        Hold(u'\n', 1);
        return;
    }
    Flush();
    m_output.PutLineEnd();
}

void OfficeXmlWriter::PutCellEnd(std::uint64_t count)
{
    Hold(u'\t', count);
}

void OfficeXmlWriter::EndRow()
{
    if (!m_held.empty() && m_held.back().unit == u'\t')
        m_held.pop_back();
    PutLineEnd();
}

void OfficeXmlWriter::EndSheet()
{
    // What an empty sheet held back goes; the line between the sheets with
    // text stays.
    m_held.clear();
    m_anySheetHasText |= m_sheetHasText;
    // Held anew after the clear, so an empty sheet between two with text still leaves just two
    // line ends.
    if (m_anySheetHasText)
        Hold(u'\n', 2);
    m_sheetHasText = false;
}

void OfficeXmlWriter::Flush()
{
    for (const Held& held : m_held) {
        for (std::uint64_t i = 0; i < held.count; ++i) {
            if (held.unit == u'\n')
                m_output.PutLineEnd();
            else
                m_output.Put(held.unit);
        }
    }
    m_held.clear();
}

void OfficeXmlWriter::Repeat(std::uint64_t first, std::uint64_t count)
{
    // Text starts 4 bytes past outputText, 2 bytes a unit: unit 10 lies at byte 24. Separators
    // flushed by Put land behind the source range.
    const std::uint64_t from = m_context.outputText + 4 + first * 2;
    for (std::uint64_t i = 0; i < count; ++i)
        Put(static_cast<char16_t>(m_context.area.View().U16(from + i * 2)));
}

void OfficeXmlWriter::Finish()
{
    m_held.clear();
    m_output.Finish();
}

void OfficeXmlWriter::Hold(char16_t unit, std::uint64_t count)
{
    // Equal neighbours merge, so a million empty cells take one entry and EndRow needs to pop only
    // once.
    if (!m_held.empty() && m_held.back().unit == unit)
        m_held.back().count += count;
    else
        m_held.push_back({unit, count});
}

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docconv/InputSpan.h"

// The shared string table of an Excel binary workbook (BIFF8): the strings
// of the SST record and of the CONTINUE records that follow it, split where
// the record lengths say. A string whose characters go on in the next record
// takes that record's first byte as the width of the rest of its characters.
class ExcelSharedStrings {
public:
    // Reads the SST record whose header is at `record` of `stream` and the
    // CONTINUE records right after it; its string count bounds the strings
    // read, and so does the data.
    void Read(const InputSpan& stream, std::uint64_t record);

    std::size_t Count() const { return m_spans.size(); }
    // The string at `index` (below Count()).
    std::u16string_view At(std::size_t index) const
    {
        return std::u16string_view(m_text).substr(m_spans[index].first, m_spans[index].second);
    }

private:
    std::u16string m_text;
    std::vector<std::pair<std::size_t, std::size_t>> m_spans;  // start and length in m_text
};

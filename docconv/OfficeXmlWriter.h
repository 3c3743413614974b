#pragma once

#include <cstdint>
#include <vector>

#include "docconv/OfficeXmlScan.h"
#include "docconv/TextOutput.h"

// Writes a package reader's text. Cell separators (and, for spreadsheets,
// line ends) are held back until text follows them, so that the empty cells
// at the end of a row and the empty rows at the end of a sheet, which a
// small file may repeat millions of times, write nothing.
class OfficeXmlWriter final : public XmlTextSink {
public:
    // `holdLineEnds`: line ends wait for text as separators do.
    OfficeXmlWriter(ConversionContext& context, bool holdLineEnds);

    void Put(char16_t unit) override;
    void PutAscii(const std::uint8_t* bytes, std::uint64_t count) override;
    void PutLineEnd();
    // A TAB after a cell.
    void PutCellEnd(std::uint64_t count = 1);
    // Drops the separators of the row's trailing empty cells and ends the
    // line.
    void EndRow();
    // Ends a sheet: its trailing line ends are dropped, and the next sheet's
    // text, when it has any, follows after one empty line.
    void EndSheet();
    // Writes what is held back.
    void Flush();
    // UTF-16 units written so far.
    std::uint64_t Written() const { return m_context.outputBytes / 2; }
    // Writes again the `count` units written from unit `first` on.
    void Repeat(std::uint64_t first, std::uint64_t count);
    // Drops what is held back and writes the text's length.
    void Finish();

private:
    struct Held {
        char16_t unit;  // TAB, or LF for a line end
        std::uint64_t count;
    };
    void Hold(char16_t unit, std::uint64_t count);

    ConversionContext& m_context;
    TextOutput m_output;
    bool m_holdLineEnds;
    bool m_sheetHasText = false;
    bool m_anySheetHasText = false;
    std::vector<Held> m_held;
};

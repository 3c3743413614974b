#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace olvex::test {

// A small Word 97 document: one text piece, optionally one character run and
// one paragraph run over all of it, each with its own property list.
struct WordDocumentPlan {
    std::u16string text;
    bool eightBit = false;
    std::string charSprms;       // empty: no character run
    std::string paraSprms;       // empty: no paragraph run
    std::string data;            // the Data stream, when not empty
    std::uint16_t nFib = 193;
    std::uint16_t fibFlags = 0;  // fWhichTblStm is added
    std::map<std::uint32_t, std::uint32_t> fibWords;  // 32-bit FIB values written last
};

// The WordDocument stream alone.
std::string WordDocumentStream(const WordDocumentPlan& plan);

// The whole compound file.
std::string WriteWordDocument(const WordDocumentPlan& plan);

// A document of plain `text` (paragraphs end with CR).
std::string WordDocumentOf(const std::u16string& text);

}  // namespace olvex::test

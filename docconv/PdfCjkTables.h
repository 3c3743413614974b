#pragma once

#include <cstdint>

// The characters of the two-byte codes 0x8140 to 0xFEFE of GBK (code page
// 936) and Big5 (code page 950), 0 where a code has none; generated from
// ICU's converters when the converter is built.
constexpr std::uint32_t kPdfCjkFirstCode = 0x8140;
constexpr std::uint32_t kPdfCjkLastCode = 0xFEFE;
extern const std::uint16_t kPdfGbkTable[kPdfCjkLastCode - kPdfCjkFirstCode + 1];
extern const std::uint16_t kPdfBig5Table[kPdfCjkLastCode - kPdfCjkFirstCode + 1];

#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

class WorkArea;

// The parts of a ZIP package that the package readers use, by slot.
enum PackagePartSlot {
    kPartDocument = 0,
    kPartHeader,
    kPartFooter,
    kPartNumbering,
    kPartStyles,
    kPartWorkbook,
    kPartSharedStrings,
    kPartPresentation,
    kPartContent,
    kPartMimetype,
    kPartSlots,
};

// What the ZIP package reader learns of the archive. Each present part lies
// in a block of its own followed by a zero byte; an empty span means absent.
struct PackageFields {
    InputSpan parts[kPartSlots];
    std::uint32_t zipEntryCount = 0;
    std::uint64_t zipCentralDir = 0;  // offset of the first central-directory header
    // Where the parts' blocks are taken from while the package is read.
    WorkArea* partArea = nullptr;
    std::uint32_t sheetCount = 0;
    std::uint32_t slideCount = 0;
};

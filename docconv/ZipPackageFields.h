#pragma once

#include <cstdint>
#include <vector>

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

// One entry of the archive: its name's hash, where its local header lies
// and its declared sizes.
struct ZipEntry {
    std::uint32_t nameHash = 0;
    std::uint64_t local = 0;
    std::uint64_t compressedSize = 0;
    std::uint64_t size = 0;
};

// What the ZIP package reader learns of the archive. Each present part lies
// in a block of its own followed by a zero byte; an empty span means absent.
struct PackageFields {
    InputSpan parts[kPartSlots];
    // From the central directory, or from the local headers when the
    // directory is damaged.
    std::vector<ZipEntry> entries;
    // Where the parts' blocks are taken from while the package is read.
    WorkArea* partArea = nullptr;
    // The entries declare more than the package may inflate to: a part
    // beyond the room makes the package damaged.
    bool bounded = false;
    std::uint32_t sheetCount = 0;
    std::uint32_t slideCount = 0;
};

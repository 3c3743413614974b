#pragma once

#include <cstdint>

#include "docconv/ConversionFault.h"
#include "docconv/InputSpan.h"
#include "docconv/WorkArea.h"
#include "docconv/ZipPackageFields.h"

// What kind of document a reader found.
enum DocumentKind : std::uint32_t {
    kDocUnknown = 0,
    kDocWord = 1,
    kDocExcel = 2,
    kDocPowerPoint = 3,  // also an Office Open XML presentation
    kDocRtf = 4,
    kDocPdf = 5,
    kDocOdfText = 6,
    kDocOdfSpreadsheet = 7,
    kDocOdfPresentation = 8,
    kDocOtherPackage = 10,
};

// The document or its reading is protected by encryption or a password.
constexpr std::uint32_t kFlagEncrypted = 0x100;

// An array of 32-bit words in the work area; reading past its count raises
// a ConversionFault.
struct AreaArray {
    std::uint64_t offset = 0;
    std::uint32_t count = 0;

    std::uint32_t Get(const WorkArea& area, std::uint32_t index) const
    {
        if (index >= count)
            RaiseConversionFault();
        return area.View().U32(offset + std::uint64_t{index} * 4);
    }
};

// The streams of a compound file that the readers know, by slot.
enum CompoundStreamSlot {
    kStreamWordDocument = 0,
    kStreamData = 1,
    kStream0Table = 2,
    kStream1Table = 3,
    kStreamWorkbook = 4,
    kStreamPowerPoint = 5,
    kStreamCurrentUser = 6,
    kStreamSummary = 7,
    kStreamText = 9,
    kStreamSlots = 10,
};

// One stream of a compound file; a size of 0 means absent.
struct CompoundStream {
    std::uint32_t startSector = 0;
    std::uint32_t size = 0;
};

// What the compound-file reader learns of the container. Tables hold sector
// numbers.
struct CompoundFileFields {
    std::uint32_t sectorLimit = 0;  // the bound of every walk along a chain
    std::uint32_t fatSectorCount = 0;
    std::uint32_t dirStartSector = 0;
    std::uint32_t miniFatStartSector = 0;
    std::uint32_t difatNextSector = 0;
    std::uint32_t miniStreamStartSector = 0;
    std::uint32_t miniSectorCount = 0;
    AreaArray fatSectors;
    AreaArray miniFatSectors;
    AreaArray dirSectors;
    AreaArray miniStreamSectors;
    CompoundStream streams[kStreamSlots];
};

// The state every reader of one conversion shares. The readers read the
// document only through `input` and keep everything they make in `area`;
// the text fields are offsets into the area (0: none).
struct ConversionContext {
    ConversionContext(InputSpan document, WorkArea& workArea) : input(document), area(workArea) {}

    InputSpan input;
    WorkArea& area;
    std::uint32_t docKind = kDocUnknown;
    std::uint64_t inputSize = 0;
    // The result text: a 32-bit length in bytes, then that many bytes of
    // UTF-16LE.
    std::uint64_t outputText = 0;
    // Title and author: a 32-bit length word, then single-byte text in the
    // ANSI code page that ends at its first zero byte.
    std::uint64_t titleText = 0;
    std::uint64_t authorText = 0;
    std::uint32_t flags = 0;
    const char16_t* password = nullptr;
    // Bytes of text written so far at `outputText` + 4 (the text readers).
    std::uint64_t outputBytes = 0;
    CompoundFileFields compound;
    PackageFields package;
};

// Detects the document's format and runs its reader. 0 when the document
// was read (its text, if any, in `outputText`); non-zero when it is no
// document the converter reads or its reader failed.
int RunConversion(ConversionContext& context);

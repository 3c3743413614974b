#pragma once

#include <cstdint>

#include <string>
#include <vector>

#include "docconv/ConversionContext.h"
#include "docconv/PdfFontRecords.h"
#include "docconv/PdfScratchArea.h"

// Info word of an object table entry.
constexpr std::uint32_t kPdfCompressed = 0x80000000;    // or-ed with the index in its object stream
constexpr std::uint32_t kPdfMaterialised = 0x08000000;  // copied out of an object stream
constexpr std::uint32_t kPdfWalked = 0x04000000;        // visited by the page-tree walk
constexpr std::uint32_t kPdfStreamRead = 0x02000000;    // an object stream already taken apart
constexpr std::uint32_t kPdfIndexMask = 0x00FFFFFF;

// Bounds of what a file may ask for.
constexpr std::uint32_t kPdfMaxObjects = 0x00FFFFFF;       // object numbers fit the 24 bits of a key
constexpr std::uint64_t kPdfPageBufferSize = 0x5000000;    // 80 MiB of content per page
constexpr std::uint64_t kPdfXrefAreaSize = 0xA00000;       // 10 MiB of cross-reference stream
constexpr std::uint64_t kPdfMaxAreaSize = 0x5000000;       // the cap of every decoding area

// The PDF reader's state for one conversion. Tables live in the work area of
// the conversion (offsets into it; 0 = none); the two scratch areas are
// taken once and reused.
struct PdfDocument {
    explicit PdfDocument(ConversionContext& conversion) : context(conversion), input(conversion.input) {}

    ConversionContext& context;
    InputSpan input;

    // One 8-byte entry per object number: location, info. A location is an
    // offset into the document, or, for a materialised object, the offset
    // in the work area of its length word, which its text follows.
    std::uint64_t objectTable = 0;
    std::uint32_t objectCount = 0;
    std::uint32_t rootObject = 0;
    std::uint32_t infoObject = 0;
    std::uint32_t encryptObject = 0;
    std::uint8_t fileId[16] = {};
    std::uint8_t fileId2[16] = {};
    bool fileIdRead = false;

    // Page object numbers in page-tree order: `pageCount` words from
    // `pageList`; `pageListUsed` of them are filled.
    std::uint32_t pageCount = 0;
    std::uint64_t pageList = 0;
    std::uint32_t pageListUsed = 0;
    std::uint32_t pageIndex = 0;
    // A page whose content or runs exceed what one page may take: the
    // document fails rather than giving part of its text.
    bool pageTooLarge = false;
    // The content streams the page buffer holds, and their decoded length:
    // pages that share them do not decode them again.
    std::vector<std::uint32_t> bufferedContent;
    std::uint64_t bufferedLength = 0;
    std::uint16_t mediaBox[4] = {};

    // The standard security handler. `keyLength` 0: not encrypted.
    std::uint8_t ownerEntry[32] = {};
    std::uint8_t userEntry[32] = {};
    std::uint8_t fileKey[16] = {};
    std::uint32_t keyLength = 0;
    bool aes = false;
    // The document is encrypted in a way, or with a password, that this
    // reader cannot open: it gives no text.
    bool locked = false;

    // Fonts, maps and encodings of the whole document; forms by name, the
    // newest definition of a name found first from the back.
    std::vector<PdfFont> fonts;
    std::vector<PdfCMap> cmaps;
    std::vector<PdfEncodingTable> encodings;
    std::vector<PdfFormObject> forms;
    int fontBeingLoaded = -1;
    // Forms whose text is being extracted, so that a form reaching itself
    // ends.
    std::vector<std::uint32_t> formsInProgress;
    // The texts of the pages, in page order.
    std::vector<std::u16string> pageTexts;

    PdfScratchArea pageBuffer;
    PdfScratchArea decodeArea;
    PdfScratchArea chainArea;
};

// The entry of `number`: false when the number lies outside the table.
bool GetPdfObjectEntry(const PdfDocument& doc, std::uint32_t number, std::uint32_t& location, std::uint32_t& info);
void SetPdfObjectEntry(PdfDocument& doc, std::uint32_t number, std::uint32_t location, std::uint32_t info);

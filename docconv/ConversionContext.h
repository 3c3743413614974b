#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"
#include "docconv/WorkArea.h"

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

// The state every reader of one conversion shares. The readers read the
// document only through `input` and keep everything they make in `area`;
// the text fields are offsets into the area (0: none).
struct ConversionContext {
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
};

// Detects the document's format and runs its reader. 0 when the document
// was read (its text, if any, in `outputText`); non-zero when it is no
// document the converter reads or its reader failed.
int RunConversion(ConversionContext& context);

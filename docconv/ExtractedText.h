#pragma once

#include <memory>
#include <string>

// What a conversion hands back to its caller. Each text is absent (null) when
// the document gives none; the caller owns them and releases them with
// FreeExtractedText.
struct ExtractedText {
    std::unique_ptr<std::u16string> text;    // the document's text, UTF-16
    std::unique_ptr<std::u16string> title;   // compound files only
    std::unique_ptr<std::u16string> author;  // compound files only
    // In: the password of an encrypted PDF document, zero-terminated, or
    // null. Never freed or changed by the converter.
    const char16_t* password = nullptr;
};

// Releases the author, the title and the text, in that order.
void FreeExtractedText(ExtractedText& extracted);

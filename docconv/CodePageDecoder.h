#pragma once

#include <cstdint>
#include <string>

struct UConverter;

// Turns the 8-bit text of a document into UTF-16 in the code page the
// document names, byte by byte: a lead byte of a two-byte code page waits
// for its trail byte. Code page 0 (none named) and 1252 read as the ANSI
// code page.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;
    ~CodePageDecoder();

    // Selects the code page of the bytes that follow; a code page that
    // cannot be opened reads as the ANSI code page.
    void Select(int codePage);

    // Appends the characters `byte` completes to `out`.
    void Decode(std::uint8_t byte, std::u16string& out);

private:
    int m_codePage = 0;
    UConverter* m_converter = nullptr;
};

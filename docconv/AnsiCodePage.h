#pragma once

#include <cstdint>

// The character of one byte in the ANSI code page (windows-1252): the
// single-byte text of documents that name no code page of their own.
char16_t AnsiToUnicode(std::uint8_t byte);

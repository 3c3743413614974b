#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <wx/string.h>

// One-call conversions over ovUnicodeConverter, each with a fresh converter
// object so that one failure never affects the next. Failures give an empty
// result (false from ConvertBufferToWide).

// The text's bytes in encoding `id`, every byte written, zero bytes
// included: UTF-16 and UTF-32 results are whole.
std::string ConvertToBytes(const wxString& text, int32_t id);

// Bytes in encoding `id` as text, up to the first U+0000. A character cut
// off at the end gives nothing, not a replacement.
std::wstring ConvertToWide(const std::string& bytes, int32_t id);
wxString ConvertCStringToWide(const char* bytes, int32_t id);

// Converts `size` bytes of encoding `id` into UTF-16 `units`, with the
// source byte offset of every unit in `offsets` when given. The vectors are
// the caller's to keep across calls: they are grown to two units per byte
// when smaller, never shrunk before converting, and cut to the units written
// on success (their capacity stays). `bytesPending`, when given, tells how
// many of the bytes consumed are a character cut off at the end.
bool ConvertBufferToWide(int32_t id, const char* bytes, size_t size, std::vector<char16_t>& units,
                         int64_t& bytesConsumed, int64_t& unitsWritten, std::vector<int32_t>* offsets,
                         int64_t* bytesPending = nullptr);
bool ConvertBufferToWide(int32_t id, const std::vector<char>& bytes, std::vector<char16_t>& units,
                         int64_t& bytesConsumed, int64_t& unitsWritten, std::vector<int32_t>* offsets);

// Whether ConvertBufferToWide turns every byte below 0x80 of encoding `id`
// into the same UTF-16 unit, one for one, whatever stands before it (as in
// UTF-8 and the 8-bit code pages, not in the ISO-2022 or EBCDIC families):
// then such bytes need no converter. Asked once per encoding and thread.
bool KeepsAscii(int32_t id);

// The most bytes one character takes in encoding `id`; 1 when it has no
// converter.
int GetEncodingMaxCharSize(int32_t id);

#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The decoders of compressed streams inside documents (ZIP entries, PDF
// streams). Each reads only the input span it is given and writes only the
// `capacity` bytes at `output` that its caller sized; a stream that would
// make more stops there with the bytes that fit, so no stream can grow past
// its place.

// Inflates Deflate data (RFC 1951). With `zlibWrapped` the data carries the
// two-byte header of RFC 1950, which must name method 8 and a window field
// (CINFO) of at most 8 and pass its check, and the Adler-32 of the output
// follows the Deflate data big-endian and must match. Returns the number of
// bytes written, or `capacity` when the output filled first; 0 on every
// failure: a bad header, bad Deflate data, a stream cut off before its final
// block or its checksum, or a checksum mismatch.
std::uint64_t InflateStream(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity, bool zlibWrapped);

// The Adler-32 checksum of `count` bytes (RFC 1950).
std::uint32_t ComputeAdler32(const std::uint8_t* bytes, std::uint64_t count);

// Decodes LZW data as PDF writes it: codes most significant bit first, 9 to
// 12 bits wide, one code early (the early change), 256 clears the table and
// 257 ends the data. The table holds at most 4,096 codes; once it is full no
// entry is added until the next clear. A code the table does not hold yet
// ends the data, as does the end of the input. Returns the number of bytes
// written.
std::uint64_t DecodeLzw(const InputSpan& input, std::uint8_t* output, std::uint64_t capacity);

#pragma once

#include <cstddef>
#include <cstdint>

class ovFile;

// The encoding named by the byte-order mark at the start of an open file:
// UTF-8, UTF-32LE, UTF-16LE, UTF-16BE or UTF-32BE, else 0. The four-byte
// marks are tested before the two-byte marks they begin with. The file
// position is put back.
int32_t DetectBomEncoding(ovFile& file);
// The same over the first `length` bytes of a file.
int32_t DetectBomEncoding(const unsigned char* bytes, size_t length);

// The length of the byte-order mark of `encoding` (0 for encodings without one).
int BomLength(int32_t encoding);

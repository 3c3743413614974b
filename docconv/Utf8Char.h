#pragma once

#include <cstdint>

#include "docconv/InputSpan.h"

// The character of the UTF-8 sequence at `offset` of `text`, as one or two
// UTF-16 units in one value: a character above U+FFFF comes as its high
// surrogate in the low 16 bits and its low surrogate in the high 16 bits, so
// that storing the value little-endian writes the pair in order. A sequence
// that is malformed, encodes a surrogate or a value above U+10FFFF, or is cut
// off by the end of `text` gives U+FFFD.
std::uint32_t DecodeUtf8Char(const InputSpan& text, std::uint64_t offset);

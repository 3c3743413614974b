#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The published Twofish cipher with a 128-bit key in ECB mode: every 16-byte
// block on its own, no initialisation vector. False when `length` is not a
// whole number of blocks.
using TwofishKey = std::array<uint8_t, 16>;

bool TwofishEcbEncrypt(const TwofishKey& key, const uint8_t* in, uint8_t* out, size_t length);
bool TwofishEcbDecrypt(const TwofishKey& key, const uint8_t* in, uint8_t* out, size_t length);

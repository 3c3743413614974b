#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include <openssl/evp.h>

#include "protocols/SecureBytes.h"

// The OpenSSL primitives the key reader and the PEM writer share.
namespace qor {

// Encrypts or decrypts `data` in place with `cipher` in CBC mode, without
// padding (the length must be a multiple of the block).
bool CipherInPlace(const EVP_CIPHER* cipher, const uint8_t* key, const uint8_t* iv, bool encrypt, SecureBytes& data);

// SHA-1 of the parts one after the other.
bool Sha1(std::initializer_list<std::span<const uint8_t>> parts, uint8_t (&digest)[20]);

}  // namespace qor

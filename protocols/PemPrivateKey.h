#pragma once

#include "protocols/PuttyKey.h"
#include "protocols/SecureBytes.h"

namespace qor {

// The key as traditional OpenSSL PEM text (PKCS #1 RSA or DSA private key),
// encrypted with DES-EDE3-CBC when `passphrase` is given and not empty.
// Empty when the random source fails.
SecureBytes WritePemPrivateKey(const PuttyUserKey& key, const SecureBytes* passphrase);

// "type base64-of-public-blob comment", the line of a public-key file.
SecureBytes FormatPublicKeyText(const PuttyUserKey& key);

}  // namespace qor

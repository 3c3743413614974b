// Feeds arbitrary bytes to the PuTTY key reader as a key file's text, with
// no passphrase and with one, and writes what loads as PEM and public-key
// text.
#include <cstddef>
#include <cstdint>

#include "protocols/PemPrivateKey.h"
#include "protocols/PuttyKey.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const qor::SecureBytes passphrase = qor::ToSecureBytes("correct horse");
    for (const qor::SecureBytes* given : {static_cast<const qor::SecureBytes*>(nullptr), &passphrase}) {
        std::optional<qor::PuttyUserKey> key;
        if (qor::ReadPuttyPrivateKeyText({data, size}, given, key) == qor::KeyReadResult::Loaded) {
            qor::WritePemPrivateKey(*key, given);
            qor::FormatPublicKeyText(*key);
        }
    }
    return 0;
}

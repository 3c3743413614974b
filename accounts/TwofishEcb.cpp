/*
 * Runs nettle's Twofish over a buffer; both directions go through RunBlocks, which sets up the key
 * anew for each call.
 */
#include "accounts/TwofishEcb.h"

#include <nettle/twofish.h>

namespace {

template <typename Run>
bool RunBlocks(const TwofishKey& key, size_t length, Run run)
{
    // Nettle asserts whole blocks, so 20 bytes are refused before anything is written; 0 passes
    // and writes nothing.
    if (length % TWOFISH_BLOCK_SIZE != 0)
        return false;
    twofish_ctx context;
    twofish128_set_key(&context, key.data());
    run(context);
    return true;
}

}  // namespace

bool TwofishEcbEncrypt(const TwofishKey& key, const uint8_t* in, uint8_t* out, size_t length)
{
    return RunBlocks(key, length, [&](const twofish_ctx& context) { twofish_encrypt(&context, length, out, in); });
}

bool TwofishEcbDecrypt(const TwofishKey& key, const uint8_t* in, uint8_t* out, size_t length)
{
    return RunBlocks(key, length, [&](const twofish_ctx& context) { twofish_decrypt(&context, length, out, in); });
}

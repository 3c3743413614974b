#include "protocols/KeyCrypto.h"

#include <memory>

namespace qor {

bool CipherInPlace(const EVP_CIPHER* cipher, const uint8_t* key, const uint8_t* iv, bool encrypt, SecureBytes& data)
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                             EVP_CIPHER_CTX_free);
    int written = 0, last = 0;
    return context && EVP_CipherInit_ex(context.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) &&
           EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
           EVP_CipherUpdate(context.get(), data.data(), &written, data.data(), static_cast<int>(data.size())) &&
           EVP_CipherFinal_ex(context.get(), data.data() + written, &last);
}

bool Sha1(std::initializer_list<std::span<const uint8_t>> parts, uint8_t (&digest)[20])
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || !EVP_DigestInit_ex(context.get(), EVP_sha1(), nullptr))
        return false;
    for (std::span<const uint8_t> part : parts)
        if (!EVP_DigestUpdate(context.get(), part.data(), part.size()))
            return false;
    unsigned int length = 0;
    return EVP_DigestFinal_ex(context.get(), digest, &length) && length == 20;
}

}  // namespace qor

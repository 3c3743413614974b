/*
 * Writes an RSA or DSA key as traditional PEM private-key text, encrypted if there is a
 * passphrase, and as a one-line SSH public key. For the private key, the numbers are encoded as
 * DER, the DER is encrypted in place when asked, and the result is wrapped in base64 between the
 * BEGIN and END lines. The public line shares only the text and base64 helpers.
 */
#include "protocols/PemPrivateKey.h"

#include "protocols/KeyCrypto.h"

#include <cstdio>
#include <cstring>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace qor {

namespace {

// Lengths below 128 take one byte. Longer ones take a byte of 0x80 plus the count, then the length
// with its highest byte first: 300 becomes 82 01 2C. The loop collects the bytes lowest first, so
// they are written out backwards.
void AppendDerLength(SecureBytes& der, size_t length)
{
    if (length < 128) {
        der.push_back(static_cast<uint8_t>(length));
        return;
    }
    uint8_t bytes[sizeof(size_t)];
    int count = 0;
    for (size_t rest = length; rest != 0; rest >>= 8)
        bytes[count++] = static_cast<uint8_t>(rest);
    der.push_back(static_cast<uint8_t>(0x80 | count));
    while (count > 0)
        der.push_back(bytes[--count]);
}

// The body is built first because its length precedes it. 0x02 marks an integer and 0x30 the
// sequence; the order of the values is the order in the file, by which readers tell them apart.
SecureBytes DerSequenceOfIntegers(std::initializer_list<const BIGNUM*> values)
{
    SecureBytes body;
    for (const BIGNUM* value : values) {
        const SecureBytes content = MpintBytes(value);
        body.push_back(0x02);
        AppendDerLength(body, content.size());
        body.insert(body.end(), content.begin(), content.end());
    }
    SecureBytes der{0x30};
    AppendDerLength(der, body.size());
    der.insert(der.end(), body.begin(), body.end());
    return der;
}

SecureBytes KeyDer(const PuttyUserKey& key)
{
    Bignum zero(BN_new());
    BN_zero(zero.get());
    if (const RsaKey* rsa = std::get_if<RsaKey>(&key.key)) {
        std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> context(BN_CTX_new(), BN_CTX_free);
        // The two CRT exponents are d mod (p-1) and d mod (q-1), with the same helper number used
        // for both: p = 61, q = 53 and d = 2753 give 53 and 49.
        Bignum less(BN_new()), dp(BN_new()), dq(BN_new());
        BN_sub(less.get(), rsa->p.get(), BN_value_one());
        BN_mod(dp.get(), rsa->d.get(), less.get(), context.get());
        BN_sub(less.get(), rsa->q.get(), BN_value_one());
        BN_mod(dq.get(), rsa->d.get(), less.get(), context.get());
        return DerSequenceOfIntegers({zero.get(), rsa->n.get(), rsa->e.get(), rsa->d.get(), rsa->p.get(),
                                      rsa->q.get(), dp.get(), dq.get(), rsa->iqmp.get()});
    }
    // Throws std::bad_variant_access if the key is neither RSA nor DSA.
    const DsaKey& dsa = std::get<DsaKey>(key.key);
    return DerSequenceOfIntegers({zero.get(), dsa.p.get(), dsa.q.get(), dsa.g.get(), dsa.y.get(), dsa.x.get()});
}

void AppendText(SecureBytes& out, std::string_view text)
{
    const size_t at = out.size();
    out.resize(at + text.size());
    std::memcpy(out.data() + at, text.data(), text.size());
}

// Base64 of `data`; in lines of 64 characters, each ended by LF, when `wrap`.
void AppendBase64(SecureBytes& out, std::span<const uint8_t> data, bool wrap)
{
    // 48 bytes make exactly 64 characters. As 48 is a multiple of 3, "=" can appear only in the
    // last piece, so the pieces also join into valid base64 without line breaks. 100 bytes go as
    // 48, 48 and 4, giving 64, 64 and 8 characters.
    constexpr size_t kBytesPerLine = 48;
    for (size_t at = 0; at < data.size(); at += kBytesPerLine) {
        const size_t count = std::min(kBytesPerLine, data.size() - at);
        uint8_t line[65];
        const int length = EVP_EncodeBlock(line, data.data() + at, static_cast<int>(count));
        out.insert(out.end(), line, line + length);
        // The buffer has held private key text, and a plain memset here could be optimized away.
        OPENSSL_cleanse(line, sizeof line);
        if (wrap)
            out.push_back('\n');
    }
}

// Pads to the next multiple of 8 (1 to 8 bytes of their count) and encrypts
// with DES-EDE3-CBC, the key from the passphrase and the IV as OpenSSL's
// EVP_BytesToKey (MD5, one round) derives it.
bool EncryptDer(SecureBytes& der, const SecureBytes& passphrase, const uint8_t (&iv)[8])
{
    // 13 bytes get three bytes of 03; 16 bytes get eight of 08, because a reader expects padding
    // even after a full block.
    const size_t padding = 8 - der.size() % 8;
    der.insert(der.end(), padding, static_cast<uint8_t>(padding));
    SecureBytes key(24);
    // The IV also serves as the salt of the key. The null asks for no derived IV, as the random
    // one is used.
    if (EVP_BytesToKey(EVP_des_ede3_cbc(), EVP_md5(), iv, passphrase.data(), static_cast<int>(passphrase.size()), 1,
                       key.data(), nullptr) != 24)
        return false;
    return CipherInPlace(EVP_des_ede3_cbc(), key.data(), iv, true, der);
}

}  // namespace

// A null or empty passphrase gives an unencrypted key. An empty result means that the random bytes
// or the encryption failed.
SecureBytes WritePemPrivateKey(const PuttyUserKey& key, const SecureBytes* passphrase)
{
    const std::string_view label = std::holds_alternative<RsaKey>(key.key) ? "RSA" : "DSA";
    SecureBytes der = KeyDer(key);
    SecureBytes text;
    AppendText(text, "-----BEGIN ");
    AppendText(text, label);
    AppendText(text, " PRIVATE KEY-----\n");
    if (passphrase && !passphrase->empty()) {
        uint8_t iv[8];
        if (RAND_bytes(iv, sizeof iv) != 1 || !EncryptDer(der, *passphrase, iv))
            return {};
        // Each round writes two digits and a terminator that the next round overwrites; the last
        // terminator lands at index 16.
        char hex[17];
        for (int i = 0; i < 8; ++i)
            std::snprintf(hex + 2 * i, 3, "%02X", iv[i]);
        // A reader needs this IV both to derive the key and to decrypt, and the blank line ends
        // the headers before the base64.
        AppendText(text, "Proc-Type: 4,ENCRYPTED\nDEK-Info: DES-EDE3-CBC,");
        AppendText(text, std::string_view(hex, 16));
        AppendText(text, "\n\n");
    }
    AppendBase64(text, der, true);
    AppendText(text, "-----END ");
    AppendText(text, label);
    AppendText(text, " PRIVATE KEY-----\n");
    return text;
}

SecureBytes FormatPublicKeyText(const PuttyUserKey& key)
{
    SecureBytes text;
    AppendText(text, key.algorithm->name);
    text.push_back(' ');
    // Not wrapped, since a public key entry must stay on one line.
    AppendBase64(text, key.algorithm->PublicBlob(key.key), false);
    text.push_back(' ');
    AppendText(text, key.comment);
    return text;
}

}  // namespace qor

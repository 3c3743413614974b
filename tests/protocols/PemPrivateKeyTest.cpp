#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "protocols/PemPrivateKey.h"
#include "protocols/PuttyKey.h"

namespace {

using qor::PuttyUserKey;
using qor::SecureBytes;

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;

PuttyUserKey Load(const char* name)
{
    std::optional<PuttyUserKey> key =
        qor::LoadPuttyKey(std::string(OLVEX_TEST_DATA_DIR) + "/protocols/keys/" + name, nullptr);
    EXPECT_TRUE(key) << name;
    return key ? std::move(*key) : PuttyUserKey{};
}

Pkey ReadPem(const SecureBytes& pem, const char* passphrase)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                   BIO_free);
    return Pkey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(passphrase)));
}

qor::Bignum Param(const EVP_PKEY* key, const char* name)
{
    BIGNUM* value = nullptr;
    EVP_PKEY_get_bn_param(key, name, &value);
    return qor::Bignum(value);
}

std::vector<std::string> Lines(const SecureBytes& text)
{
    std::vector<std::string> lines;
    std::stringstream in(std::string(qor::AsText(text)));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The base64 lines between the headers and the end line.
std::vector<std::string> Body(const SecureBytes& pem)
{
    std::vector<std::string> lines = Lines(pem);
    std::vector<std::string> body;
    for (size_t i = 1; i + 1 < lines.size(); ++i)
        if (lines[i].find(':') == std::string::npos && !lines[i].empty())
            body.push_back(lines[i]);
    return body;
}

TEST(PemPrivateKeyTest, OpenSslReadsTheKeyBackWithAndWithoutPassphrase)
{
    struct Case {
        const char* file;
        const char* label;
        const char* check;  // a parameter that must match the PuTTY key
    } cases[] = {{"rsa-plain.ppk", "RSA", OSSL_PKEY_PARAM_RSA_N}, {"dsa-plain.ppk", "DSA", OSSL_PKEY_PARAM_PUB_KEY}};
    for (const Case& c : cases) {
        const PuttyUserKey key = Load(c.file);
        const BIGNUM* expected = std::holds_alternative<qor::RsaKey>(key.key) ? std::get<qor::RsaKey>(key.key).n.get()
                                                                            : std::get<qor::DsaKey>(key.key).y.get();
        const SecureBytes plain = qor::WritePemPrivateKey(key, nullptr);
        const std::vector<std::string> lines = Lines(plain);
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines.front(), std::string("-----BEGIN ") + c.label + " PRIVATE KEY-----");
        EXPECT_EQ(lines.back(), std::string("-----END ") + c.label + " PRIVATE KEY-----");
        EXPECT_EQ(qor::AsText(plain).find("Proc-Type"), std::string_view::npos);
        EXPECT_EQ(qor::AsText(plain).find('\r'), std::string_view::npos);
        Pkey read = ReadPem(plain, nullptr);
        ASSERT_TRUE(read) << c.file;
        EXPECT_EQ(BN_cmp(Param(read.get(), c.check).get(), expected), 0) << c.file;

        const SecureBytes empty;
        EXPECT_EQ(qor::WritePemPrivateKey(key, &empty), plain) << "an empty passphrase encrypts nothing";

        const SecureBytes passphrase = qor::ToSecureBytes("secret words");
        const SecureBytes encrypted = qor::WritePemPrivateKey(key, &passphrase);
        const std::vector<std::string> encryptedLines = Lines(encrypted);
        ASSERT_GT(encryptedLines.size(), 4u);
        EXPECT_EQ(encryptedLines[1], "Proc-Type: 4,ENCRYPTED");
        EXPECT_EQ(encryptedLines[2].rfind("DEK-Info: DES-EDE3-CBC,", 0), 0u);
        EXPECT_EQ(encryptedLines[2].size(), 23u + 16u);
        EXPECT_EQ(encryptedLines[3], "");
        read = ReadPem(encrypted, "secret words");
        ASSERT_TRUE(read) << c.file;
        EXPECT_EQ(BN_cmp(Param(read.get(), c.check).get(), expected), 0) << c.file;
        EXPECT_FALSE(ReadPem(encrypted, "other words"));
    }
}

// An RSA key made by OpenSSL, as a PuTTY key object.
PuttyUserKey FromOpenSsl(EVP_PKEY* made)
{
    qor::RsaKey rsa{Param(made, OSSL_PKEY_PARAM_RSA_N),         Param(made, OSSL_PKEY_PARAM_RSA_E),
                    Param(made, OSSL_PKEY_PARAM_RSA_D),         Param(made, OSSL_PKEY_PARAM_RSA_FACTOR1),
                    Param(made, OSSL_PKEY_PARAM_RSA_FACTOR2),   Param(made, OSSL_PKEY_PARAM_RSA_COEFFICIENT1)};
    return PuttyUserKey{qor::FindKeyAlgorithm("ssh-rsa"), std::move(rsa), "made"};
}

std::vector<uint8_t> DecodeBody(const SecureBytes& pem)
{
    std::string base64;
    for (const std::string& line : Body(pem))
        base64 += line;
    std::vector<uint8_t> bytes(base64.size());
    int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const uint8_t*>(base64.data()),
                                 static_cast<int>(base64.size()));
    while (!base64.empty() && base64.back() == '=')
        base64.pop_back(), --length;
    bytes.resize(static_cast<size_t>(length));
    return bytes;
}

TEST(PemPrivateKeyTest, DerOfAMultipleOf8GetsEightPaddingBytes)
{
    // Try fresh small keys until one's DER length is a multiple of 8.
    for (int attempt = 0; attempt < 200; ++attempt) {
        Pkey made(EVP_RSA_gen(512));
        ASSERT_TRUE(made);
        const PuttyUserKey key = FromOpenSsl(made.get());
        const size_t derLength = DecodeBody(qor::WritePemPrivateKey(key, nullptr)).size();
        if (derLength % 8 != 0)
            continue;
        const SecureBytes passphrase = qor::ToSecureBytes("pad");
        const SecureBytes pem = qor::WritePemPrivateKey(key, &passphrase);
        const std::string dek = Lines(pem)[2];
        uint8_t iv[8];
        for (int i = 0; i < 8; ++i)
            iv[i] = static_cast<uint8_t>(std::stoi(dek.substr(23 + 2 * i, 2), nullptr, 16));
        uint8_t secret[24];
        ASSERT_EQ(EVP_BytesToKey(EVP_des_ede3_cbc(), EVP_md5(), iv, passphrase.data(), 3, 1, secret, nullptr), 24);
        std::vector<uint8_t> data = DecodeBody(pem);
        ASSERT_EQ(data.size(), derLength + 8);
        std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> cipher(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
        int written = 0;
        ASSERT_TRUE(EVP_DecryptInit_ex(cipher.get(), EVP_des_ede3_cbc(), nullptr, secret, iv));
        EVP_CIPHER_CTX_set_padding(cipher.get(), 0);
        ASSERT_TRUE(EVP_DecryptUpdate(cipher.get(), data.data(), &written, data.data(), static_cast<int>(data.size())));
        for (size_t i = derLength; i < data.size(); ++i)
            EXPECT_EQ(data[i], 8);
        EXPECT_TRUE(ReadPem(pem, "pad"));
        return;
    }
    FAIL() << "no key with a DER length that is a multiple of 8";
}

TEST(PemPrivateKeyTest, LinesOf64AndLargeKeys)
{
    // Numbers of an 8192-bit key (the writer checks nothing): far past a
    // fixed 4,096-byte text.
    auto random = [](int bits) {
        qor::Bignum value(BN_new());
        BN_rand(value.get(), bits, BN_RAND_TOP_ONE, BN_RAND_BOTTOM_ANY);
        return value;
    };
    PuttyUserKey key{qor::FindKeyAlgorithm("ssh-rsa"),
                     qor::RsaKey{random(8192), random(17), random(8192), random(4096), random(4096), random(4096)},
                     "big"};
    const SecureBytes pem = qor::WritePemPrivateKey(key, nullptr);
    EXPECT_GT(pem.size(), 4096u);
    const std::vector<std::string> body = Body(pem);
    ASSERT_FALSE(body.empty());
    for (size_t i = 0; i + 1 < body.size(); ++i)
        EXPECT_EQ(body[i].size(), 64u);
    EXPECT_LE(body.back().size(), 64u);
    EXPECT_TRUE(ReadPem(pem, nullptr));
}

TEST(PemPrivateKeyTest, PublicKeyTextIsALineOfAPublicKeyFile)
{
    PuttyUserKey key = Load("rsa-plain.ppk");
    std::ifstream pub(std::string(OLVEX_TEST_DATA_DIR) + "/protocols/keys/rsa.pub");
    std::string type, data;
    pub >> type >> data;
    EXPECT_EQ(qor::AsText(qor::FormatPublicKeyText(key)), type + " " + data + " rsa test key");
    key.comment.clear();
    EXPECT_EQ(qor::AsText(qor::FormatPublicKeyText(key)), type + " " + data + " ");
}

}  // namespace

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "protocols/PuttyKey.h"

namespace {

using qor::KeyFileKind;
using qor::KeyReadResult;
using qor::PuttyUserKey;

std::string KeyPath(const std::string& name)
{
    return std::string(OLVEX_TEST_DATA_DIR) + "/protocols/keys/" + name;
}

const char* const kPassphrase = "correct horse";

struct Read {
    KeyReadResult result;
    std::optional<PuttyUserKey> key;
};

Read ReadKey(const std::string& name, const char* passphrase)
{
    std::optional<qor::SecureBytes> copy;
    if (passphrase)
        copy = qor::ToSecureBytes(passphrase);
    Read read{};
    read.result = qor::ReadPuttyPrivateKey(KeyPath(name), copy ? &*copy : nullptr, read.key);
    return read;
}

std::string PublicBlobOf(const PuttyUserKey& key)
{
    const qor::SecureBytes blob = key.algorithm->PublicBlob(key.key);
    return std::string(blob.begin(), blob.end());
}

TEST(PuttyKeyTest, FixturesLoadOrFailForTheirReason)
{
    struct Case {
        const char* file;
        const char* passphrase;
        KeyReadResult expected;
        const char* type;  // of a loaded key
    } cases[] = {
        {"rsa-plain.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-plain.ppk", "any passphrase at all", KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-encrypted.ppk", kPassphrase, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-encrypted.ppk", "wrong", KeyReadResult::WrongPassphrase, nullptr},
        {"rsa-encrypted.ppk", "", KeyReadResult::WrongPassphrase, nullptr},
        {"rsa-encrypted.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"dsa-plain.ppk", nullptr, KeyReadResult::Loaded, "ssh-dss"},
        {"dsa-encrypted.ppk", kPassphrase, KeyReadResult::Loaded, "ssh-dss"},
        {"dsa-encrypted.ppk", "wrong", KeyReadResult::WrongPassphrase, nullptr},
        {"rsa-version3.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-v1-hash.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-v1-mac.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-v2-hash.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-uppercase-mac.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-cr.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-crlf.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"rsa-line-68.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-huge-count.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-no-public.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa-p-less-q.ppk", nullptr, KeyReadResult::Loaded, "ssh-rsa"},
        {"dsa-old-form.ppk", nullptr, KeyReadResult::Loaded, "ssh-dss"},
        {"dsa-old-form-bad-hash.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"short.ppk", nullptr, KeyReadResult::Failed, nullptr},
        {"rsa.pem", nullptr, KeyReadResult::Failed, nullptr},
        {"missing.ppk", nullptr, KeyReadResult::Failed, nullptr},
    };
    const Read reference = ReadKey("rsa-plain.ppk", nullptr);
    ASSERT_TRUE(reference.key);
    EXPECT_EQ(reference.key->comment, "rsa test key");
    for (const Case& c : cases) {
        const Read read = ReadKey(c.file, c.passphrase);
        EXPECT_EQ(read.result, c.expected) << c.file << " / " << (c.passphrase ? c.passphrase : "(none)");
        EXPECT_EQ(read.key.has_value(), c.type != nullptr) << c.file;
        if (!read.key || !c.type)
            continue;
        EXPECT_STREQ(read.key->algorithm->name, c.type) << c.file;
        if (std::string(c.type) == "ssh-rsa") {
            EXPECT_EQ(PublicBlobOf(*read.key), PublicBlobOf(*reference.key)) << c.file << ": the same key";
            const qor::RsaKey& rsa = std::get<qor::RsaKey>(read.key->key);
            EXPECT_GT(BN_cmp(rsa.p.get(), rsa.q.get()), 0) << c.file << ": p and q in order";
        }
    }
}

TEST(PuttyKeyTest, ProbeTellsTheKindFromTheFirst32Bytes)
{
    const std::string dir = testing::TempDir();
    struct Case {
        const char* text;
        KeyFileKind kind;
    } cases[] = {
        {"SSH PRIVATE KEY FILE FORMAT 1.1\n and more", KeyFileKind::Ssh1},
        {"PuTTY-User-Key-File-3: ssh-rsa\nEncryption: none\n", KeyFileKind::Putty},
        {"-----BEGIN RSA PRIVATE KEY-----\nMIIE", KeyFileKind::Pem},
        {"---- BEGIN SSH2 ENCRYPTED PRIVATE KEY ----\n", KeyFileKind::SshCom},
        {"PuTTY-User-Key-File-2: ssh\n", KeyFileKind::Unknown},
        {"just some text that is long enough to read", KeyFileKind::Unknown},
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/probe.key";
        std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(qor::ProbeKeyFile(path), c.kind) << c.text;
        EXPECT_EQ(qor::IsPuttyKeyFile(path.c_str()), c.kind == KeyFileKind::Putty);
    }
    EXPECT_EQ(qor::ProbeKeyFile(dir + "/no-such.key"), KeyFileKind::Unopenable);
    EXPECT_EQ(qor::ProbeKeyFile(dir), KeyFileKind::Unopenable) << "a folder cannot be read";
    EXPECT_FALSE(qor::IsPuttyKeyFile(nullptr));
    EXPECT_FALSE(qor::IsPuttyKeyFile(""));
}

TEST(PuttyKeyTest, LoadCutsThePassphraseAt512Bytes)
{
    const std::string exact(512, 'p');
    EXPECT_TRUE(qor::LoadPuttyKey(KeyPath("rsa-long-passphrase.ppk"), exact.c_str()));
    EXPECT_TRUE(qor::LoadPuttyKey(KeyPath("rsa-long-passphrase.ppk"), (exact + "ignored tail").c_str()));
    EXPECT_FALSE(qor::LoadPuttyKey(KeyPath("rsa-long-passphrase.ppk"), exact.substr(1).c_str()));
    EXPECT_TRUE(qor::LoadPuttyKey(KeyPath("rsa-encrypted.ppk"), kPassphrase));
    EXPECT_FALSE(qor::LoadPuttyKey(KeyPath("rsa-encrypted.ppk"), nullptr));
    EXPECT_FALSE(qor::LoadPuttyKey(KeyPath("rsa.pem"), nullptr)) << "not a PuTTY file";
}

TEST(PuttyKeyTest, DamagedTextIsRefused)
{
    const std::string good = "PuTTY-User-Key-File-2: ssh-rsa\nEncryption: none\nComment: c\nPublic-Lines: 1\n";
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"unknown key type", "PuTTY-User-Key-File-2: ssh-ed25519\nEncryption: none\n"},
        {"unknown cipher", "PuTTY-User-Key-File-2: ssh-rsa\nEncryption: aes128-cbc\n"},
        {"headers out of order", "PuTTY-User-Key-File-2: ssh-rsa\nComment: c\nEncryption: none\n"},
        {"no blank after the colon", "PuTTY-User-Key-File-2:ssh-rsa\n"},
        {"name too long", std::string(39, 'N') + ": x\n"},
        {"line end in a name", "PuTTY-User-Key\n-File-2: ssh-rsa\n"},
        {"negative count", "PuTTY-User-Key-File-2: ssh-rsa\nEncryption: none\nComment: c\nPublic-Lines: -1\n"},
        {"padding first", good + "=AAA\n"},
        {"padding third alone", good + "AA=A\n"},
        {"outside the alphabet", good + "AA*A\n"},
        {"ends before the MAC", good + "AAAA\nPrivate-Lines: 0\n"},
    };
    for (const Case& c : cases) {
        std::optional<PuttyUserKey> key;
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.text.data());
        EXPECT_EQ(qor::ReadPuttyPrivateKeyText({bytes, c.text.size()}, nullptr, key), KeyReadResult::Failed)
            << c.what;
        EXPECT_FALSE(key);
    }
}

}  // namespace

/*
 * Tests the cipher that turns an account password into hex text and back, from the raw Twofish
 * block calls up to the settings that supply key, end marker and filler. A password of up to 128
 * bytes is placed in a fixed 128-byte block, so its stored text has 256 digits whatever its
 * length. The helpers encrypt and decrypt with the settings in force at that moment, which the
 * registry test uses by changing them between calls.
 */
#include "accounts/AccountPasswordCipher.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/accounts/AccountFileSupport.h"
#include "tests/support/TempDir.h"

namespace {

std::string Encrypt(const std::string& password, int& result)
{
    char out[kAccountPasswordTextSize] = {};
    result = EncryptAccountPassword(password.c_str(), out);
    return out;
}

std::string Decrypt(const std::string& text)
{
    char out[kAccountPasswordTextSize] = {};
    // Expects success for whatever text it is given, so calls that ignore the returned string
    // still check something.
    EXPECT_EQ(DecryptAccountPassword(out, text.c_str()), 0);
    return out;
}

TEST(TwofishEcb, KnownAnswer)
{
    const TwofishKey key{};
    uint8_t block[32] = {};
    uint8_t out[32] = {};
    ASSERT_TRUE(TwofishEcbEncrypt(key, block, out, sizeof out));
    char hex[65] = {};
    std::memcpy(hex, out, 32);
    // The encoding grows within the buffer: 16 bytes become 32 digits and overwrite the second
    // copied block. The bytes after them are still zero and end the string.
    EncodeHexInPlace(hex, 16);
    EXPECT_STREQ(hex, "9F589F5CF6122C32B6BFEC2F2AE8C35A");
    EXPECT_EQ(std::memcmp(out, out + 16, 16), 0);  // ECB: equal blocks, equal output
    ASSERT_TRUE(TwofishEcbDecrypt(key, out, block, sizeof out));
    EXPECT_EQ(std::count(block, block + 32, 0), 32);
    // A length that is not a multiple of the 16-byte block is refused.
    EXPECT_FALSE(TwofishEcbEncrypt(key, block, out, 17));
}

TEST(AccountPasswordCipher, RoundTripsEveryLengthTheBlockHolds)
{
    // The lengths sit around the layout's limits: 121 still gets an end marker, 122 doesn't, and
    // 128 fills the block.
    for (const size_t length : {0, 1, 121, 122, 127, 128}) {
        const std::string password(length, 'p');
        int result = -2;
        const std::string text = Encrypt(password, result);
        EXPECT_EQ(result, 0) << length;
        EXPECT_EQ(text.size(), 256u) << length;
        EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
        EXPECT_EQ(Decrypt(text), password) << length;
        EXPECT_EQ(Encrypt(password, result), text) << "ECB with fixed filler is deterministic";
    }
    int result = 0;
    EXPECT_EQ(Encrypt(std::string(129, 'p'), result), "");
    EXPECT_EQ(result, -1);
}

TEST(AccountPasswordCipher, BlockLayoutAroundTheMarker)
{
    const AccountCipherSettings settings = DefaultAccountCipherSettings();
    // Undoes the hex and the cipher by hand to expose the whole block, since the normal decryption
    // returns only the password part.
    const auto plainOf = [&settings](const std::string& password) {
        char out[kAccountPasswordTextSize] = {};
        EXPECT_EQ(EncryptAccountPassword(settings, password.c_str(), out), 0);
        uint8_t cipher[128];
        for (int i = 0; i < 128; ++i)
            cipher[i] = static_cast<uint8_t>(std::stoi(std::string(out + 2 * i, 2), nullptr, 16));
        std::string plain(128, '\0');
        TwofishEcbDecrypt(settings.key, cipher, reinterpret_cast<uint8_t*>(plain.data()), 128);
        return plain;
    };
    const std::string short121 = plainOf(std::string(121, 'a'));
    // 121 + 6 = 127, which leaves exactly one byte for the filler.
    EXPECT_EQ(short121.substr(121, 6), settings.endMarker);
    EXPECT_EQ(static_cast<uint8_t>(short121[127]), settings.filler[0]);
    const std::string long122 = plainOf(std::string(122, 'a'));
    // The marker would just fit, as 122 + 6 = 128, but it is left out and zeros fill the rest.
    EXPECT_EQ(long122.substr(122), std::string(6, '\0'));
}

TEST(AccountPasswordCipher, DecipheringIsLenient)
{
    int result = 0;
    const std::string text = Encrypt("pw", result);
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(Decrypt(lower), "pw");

    // A text that holds the marker comes back cut there.
    EXPECT_EQ(Decrypt(Encrypt("ab" + DefaultAccountCipherSettings().endMarker + "cd", result)), "ab");

    // A short text deciphers its first 64 bytes: the first block still reads.
    const std::string shortText = Encrypt(std::string(16, 'x'), result).substr(0, 128);
    EXPECT_EQ(Decrypt(shortText).substr(0, 16), std::string(16, 'x'));
    // Only the return value counts for empty and non-hex text; what comes back is not examined.
    Decrypt("");
    Decrypt("zz-not-hex");
}

TEST(AccountPasswordCipher, SettingsComeFromTheCommonRegistryKey)
{
    olvex::test::TempDir home;
    // Declared after the folder, so it is destroyed first and the environment is restored before
    // the directory goes.
    const olvex::test::ScopedConfigHome scoped(home.Path());

    EXPECT_EQ(LoadAccountCipherSettings().key, DefaultAccountCipherSettings().key);
    int result = 0;
    const std::string withDefaults = Encrypt("pw", result);

    // Only the key is usable here. The marker and the filler are each turned down on their own and
    // keep their defaults, without spoiling the key.
    home.WriteFile("Qorsoft/registry.ini", "[Software\\Qorsoft\\Common\\FTP Accounts]\n"
                                           "Password Key=000102030405060708090A0B0C0D0E0F\n"
                                           "Password End Marker=bad marker\n"
                                           "Password Filler=12\n");
    const AccountCipherSettings settings = LoadAccountCipherSettings();
    EXPECT_EQ(settings.key[15], 0x0F);
    EXPECT_EQ(settings.endMarker, DefaultAccountCipherSettings().endMarker);
    EXPECT_EQ(settings.filler, DefaultAccountCipherSettings().filler);
    // Encrypts the same password again without passing settings; the different text shows that the
    // new key is picked up within the running process.
    const std::string withKey = Encrypt("pw", result);
    EXPECT_NE(withKey, withDefaults);
    EXPECT_EQ(Decrypt(withKey), "pw");
}

TEST(EncodeHexInPlace, WholeOrUpToTheZeroByte)
{
    char buffer[16] = "a\x01\xFF";
    // A count of 0 means up to the first zero byte. With a count of 2, as below, a zero byte is
    // encoded like the others.
    EncodeHexInPlace(buffer, 0);
    EXPECT_STREQ(buffer, "6101FF");
    char counted[16] = {'\0', 'z'};
    EncodeHexInPlace(counted, 2);
    EXPECT_STREQ(counted, "007A");
}

}  // namespace

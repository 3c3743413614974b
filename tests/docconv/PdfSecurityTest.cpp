// Encrypted PDF documents: each revision 2 to 4 fixture reads as its plain
// twin, a user password is needed when set, and what cannot be opened gives
// no text.

#include "docconv/PdfSecurity.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "docconv/DocumentConverter.h"
#include "tests/docconv/PdfPageReader.h"

namespace {

TEST(PdfSecurityTest, EncryptedFixturesReadAsTheirPlainTwin)
{
    const auto plain = Contents(ReadPdfDocumentPages(ReadFixture("plain.pdf")));
    // Without this check, two readings that both found nothing would compare equal below.
    ASSERT_EQ(plain.size(), 2u);
    const struct {
        const char* fixture;
        const char16_t* password;
    } cases[] = {
        {"rc4-40.pdf", nullptr},           {"rc4-128.pdf", nullptr},
        {"aes-128.pdf", nullptr},          {"aes-128-metadata.pdf", nullptr},
        {"aes-128-object-streams.pdf", nullptr},
        {"aes-128-user.pdf", u"user"},     {"rc4-40-user.pdf", u"user"},
    };
    for (const auto& c : cases) {
        const PdfPages pages = ReadPdfDocumentPages(ReadFixture(c.fixture), c.password);
        EXPECT_EQ(pages.code, 0) << c.fixture;
        EXPECT_EQ(Contents(pages), plain) << c.fixture;
    }
}

// A document the handler cannot open hands on nothing and reports a
// password-protected PDF, never ciphertext as text.
TEST(PdfSecurityTest, UnopenedDocumentsGiveNoText)
{
    // The replacement is as long as the text it replaces, so every offset in the cross-reference
    // table still holds and the key length is the only thing changed.
    std::string longKey = ReadFixture("rc4-128.pdf");
    const std::size_t length = longKey.find("/Length 128");
    ASSERT_NE(length, std::string::npos);
    longKey.replace(length, 11, "/Length 256");
    const struct {
        const char* what;
        std::string document;
        const char16_t* password;
    } cases[] = {
        {"user password missing", ReadFixture("aes-128-user.pdf"), nullptr},
        {"user password wrong", ReadFixture("aes-128-user.pdf"), u"wrong"},
        {"RC4 user password missing", ReadFixture("rc4-40-user.pdf"), nullptr},
        {"revision 6", ReadFixture("aes-256.pdf"), nullptr},
        {"256-bit key in revision 3", longKey, nullptr},
    };
    for (const auto& c : cases) {
        const PdfPages pages = ReadPdfDocumentPages(c.document, c.password);
        // The same refusal shows as -4 in the frame's result and as 4 from ExtractTextFromMemory
        // below, so both ways in are checked.
        EXPECT_EQ(pages.code, -4) << c.what;
        EXPECT_TRUE(pages.pages.empty()) << c.what;
        ExtractedText extracted;
        extracted.password = c.password;
        EXPECT_EQ(ExtractTextFromMemory(reinterpret_cast<const std::uint8_t*>(c.document.data()), c.document.size(),
                                        extracted),
                  4)
            << c.what;
        EXPECT_EQ(extracted.text, nullptr) << c.what;
    }
}

// The result is 32 bytes whatever the password: a short one is filled up from the start of the
// padding, as "user" takes its first 28 bytes, and a long one is cut, so the 36 characters here
// end at "v". Null and empty passwords both give the padding alone.
TEST(PdfSecurityTest, PasswordBytes)
{
    // The explicit length is needed because the padding contains zero bytes, at which a plain
    // literal would end the string.
    const std::string padding("\x28\xBF\x4E\x5E\x4E\x75\x8A\x41\x64\x00\x4E\x56\xFF\xFA\x01\x08"
                              "\x2E\x2E\x00\xB6\xD0\x68\x3E\x80\x2F\x0C\xA9\xFE\x64\x53\x69\x7A",
                              32);
    // The code page 1250 case splits its literal before "d", since that letter would otherwise be
    // read as a further digit of the hex escape.
    const struct {
        const char16_t* password;
        std::string bytes;
    } cases[] = {
        {nullptr, padding},
        {u"", padding},
        {u"user", "user" + padding.substr(0, 28)},
        {u"\u0141\u00F3d\u017A", "\xA3\xF3""d\x9F" + padding.substr(0, 28)},  // code page 1250
        {u"0123456789abcdefghijklmnopqrstuvwxyz", "0123456789abcdefghijklmnopqrstuv"},
    };
    for (const auto& c : cases) {
        std::uint8_t out[32];
        PadPdfPassword(c.password, out);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(out), 32), c.bytes);
    }
}

// The digest inputs: 84 bytes, 88 when revision 4 leaves the metadata in
// the clear; an object key of a 16-byte file key from 21 bytes, 25 with the
// AES salt.
TEST(PdfSecurityTest, KeyInputs)
{
    // The document is never parsed: the key inputs are built from the fields set here, each filled
    // with its own byte value so that a misplaced field shows in the result.
    WorkArea area;
    ASSERT_TRUE(area.Commit(4096));
    ConversionContext context(InputSpan(), area);
    PdfDocument doc(context);
    std::memset(doc.fileKey, 0xAB, 16);
    std::memset(doc.ownerEntry, 0x11, 32);
    std::memset(doc.fileId, 0x22, 16);
    doc.keyLength = 16;
    std::uint8_t password[32] = {};
    std::uint8_t fileInput[88];
    // The 84 bytes are 32 of password, 32 of owner entry, 4 of permissions and 16 of file
    // identifier. The flag adds four 0xFF bytes.
    EXPECT_EQ(BuildFileKeyInput(doc, password, 0xFFFFF0C4, false, fileInput), 84u);
    EXPECT_EQ(BuildFileKeyInput(doc, password, 0xFFFFF0C4, true, fileInput), 88u);
    // Offset 64 is just past the password and the owner entry. The permissions 0xFFFFF0C4 follow
    // lowest byte first, as C4 F0 FF FF, then the identifier and the four bytes of the second
    // call.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(fileInput + 64), 24),
              "\xC4\xF0\xFF\xFF" + std::string(16, '\x22') + "\xFF\xFF\xFF\xFF");
    for (const bool aes : {false, true}) {
        doc.aes = aes;
        std::uint8_t objectInput[25];
        // The reference packs the object number into the low 24 bits and the generation into the
        // top 8: object 12, generation 3. The input spells these after the file key as three and
        // two bytes, lowest first: 0C 00 00 and 03 00. That makes 16+5=21 bytes, and 25 with the
        // salt.
        const std::uint32_t length = BuildObjectKeyInput(doc, 12 | 3u << 24, objectInput);
        const std::string expected = std::string(16, '\xAB') + std::string("\x0C\x00\x00\x03\x00", 5) +
                                     (aes ? "sAlT" : "");
        EXPECT_EQ(length, aes ? 25u : 21u);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(objectInput), length), expected);
    }
}

}  // namespace

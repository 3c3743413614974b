/*
 * Opens password-protected PDFs and decrypts their objects. SetupPdfEncryption reads the
 * encryption dictionary, derives the file key from the padded password, and keeps it only if the
 * user entry confirms it. DecryptPdfObject then mixes that key with each object's own key and
 * applies RC4 or AES-128 in CBC mode. The state lives in the PdfDocument: a non-zero key length
 * means opened, `locked` means refused, and the file identifier must be in place before setup.
 */
#include "docconv/PdfSecurity.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <nettle/aes.h>
#include <nettle/arcfour.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>

#include "docconv/NameHash.h"
#include "docconv/PdfLexer.h"
#include "docconv/PdfObjects.h"
#include "util/ovConverter/Conversions.h"
#include "util/ovConverter/Utf16Text.h"

namespace {

// Fills up short passwords, and is also the known text against which CheckUserPassword tests the
// key.
constexpr std::uint8_t kPasswordPadding[32] = {
    0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08,
    0x2E, 0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A,
};

constexpr std::int32_t kEncodingWindows1250 = 117;

constexpr std::uint32_t kHashP = HashName("P");
constexpr std::uint32_t kHashO = HashName("O");
constexpr std::uint32_t kHashU = HashName("U");
constexpr std::uint32_t kHashR = HashName("R");
constexpr std::uint32_t kHashCfm = HashName("CFM");
constexpr std::uint32_t kHashAesV2 = HashName("AESV2");
constexpr std::uint32_t kHashAes256 = HashName("AES256");
constexpr std::uint32_t kHashLength = HashName("Length");
constexpr std::uint32_t kHashEncryptMetadata = HashName("EncryptMetadata");

// `bytes` and `digest` may be the same buffer, since the input is consumed before the digest is
// written; the repeated hashing in SetupPdfEncryption relies on this.
void Md5(const std::uint8_t* bytes, std::size_t count, std::uint8_t digest[16])
{
    md5_ctx md5;
    md5_init(&md5);
    md5_update(&md5, count, bytes);
    md5_digest(&md5, MD5_DIGEST_SIZE, digest);
}

// Encrypts and decrypts alike. The cipher state is set up anew on each call, and `input` may equal
// `output`.
void Rc4(const std::uint8_t* key, std::size_t keyLength, const std::uint8_t* input, std::size_t count,
         std::uint8_t* output)
{
    arcfour_ctx rc4;
    arcfour_set_key(&rc4, keyLength, key);
    arcfour_crypt(&rc4, count, output, input);
}

// The initial values apply to entries the dictionary lacks: 40 bits of key and encrypted metadata.
// A missing revision stays 0, which SetupPdfEncryption refuses.
struct EncryptDictionary {
    std::uint32_t permissions = 0;
    int revision = 0;
    std::int64_t lengthBits = 40;
    bool encryptMetadata = true;
};

EncryptDictionary ReadEncryptDictionary(PdfDocument& doc, const PdfObjectText& body)
{
    EncryptDictionary dict;
    // True while the name just scanned was /CFM, so a cipher name counts only directly after it.
    bool cfm = false;
    ScanPdfNames(body.text, body.begin, body.end, [&](const PdfName& name) {
        if (cfm && (name.hash == kHashAesV2 || name.hash == kHashAes256))
            doc.aes = true;
        cfm = name.hash == kHashCfm;
        // The value is usually written as a negative number; -4 becomes 0xFFFFFFFC, whose bit
        // pattern goes into the key.
        if (name.hash == kHashP)
            dict.permissions = static_cast<std::uint32_t>(ParsePdfInteger(body.text, name.after, body.end).value);
        else if (name.hash == kHashO)
            ParsePdfString(body.text, name.after, body.end, doc.ownerEntry, 32);
        else if (name.hash == kHashU)
            ParsePdfString(body.text, name.after, body.end, doc.userEntry, 32);
        else if (name.hash == kHashR)
            dict.revision = static_cast<int>(ParsePdfInteger(body.text, name.after, body.end).value);
        else if (name.hash == kHashEncryptMetadata)
            dict.encryptMetadata = PdfBytesAt(body.text, SkipPdfSpace(body.text, name.after, body.end), body.end,
                                              "true");
        else if (name.hash == kHashLength && name.depth <= 1)
            dict.lengthBits = ReadPdfIntegerValue(doc, body.text, name.after, body.end);
        return true;
    });
    return dict;
}

}  // namespace

// Gives exactly 32 bytes: "abc" is followed by the first 29 padding bytes, a null password yields
// the padding alone, and anything past 32 bytes is cut off.
void PadPdfPassword(const char16_t* password, std::uint8_t out[32])
{
    std::string bytes;
    if (password) {
        std::size_t length = 0;
        while (password[length])
            ++length;
        bytes = ConvertToBytes(FromUtf16(password, length), kEncodingWindows1250);
    }
    const std::size_t used = std::min<std::size_t>(bytes.size(), 32);
    std::memcpy(out, bytes.data(), used);
    std::memcpy(out + used, kPasswordPadding, 32 - used);
}

// Lays out password, owner entry, permissions (low byte first) and file identifier: 32 + 32 + 4 +
// 16 = 84 bytes, or 88 with the marker for unencrypted metadata. Returns the length used.
std::uint32_t BuildFileKeyInput(const PdfDocument& doc, const std::uint8_t password[32], std::uint32_t permissions,
                                bool withoutMetadata, std::uint8_t out[88])
{
    std::memcpy(out, password, 32);
    std::memcpy(out + 32, doc.ownerEntry, 32);
    for (int i = 0; i < 4; ++i)
        out[64 + i] = static_cast<std::uint8_t>(permissions >> (8 * i));
    std::memcpy(out + 68, doc.fileId, 16);
    if (!withoutMetadata)
        return 84;
    std::memset(out + 84, 0xFF, 4);
    return 88;
}

// Appends the object's key, low byte first, and a zero byte to the file key, then four more bytes
// for AES. The longest case, a 16-byte key with AES, takes 16 + 5 + 4 = 25 bytes and fills `out`.
std::uint32_t BuildObjectKeyInput(const PdfDocument& doc, std::uint32_t key, std::uint8_t out[25])
{
    const std::uint32_t n = doc.keyLength;
    std::memcpy(out, doc.fileKey, n);
    out[n] = static_cast<std::uint8_t>(key);
    out[n + 1] = static_cast<std::uint8_t>(key >> 8);
    out[n + 2] = static_cast<std::uint8_t>(key >> 16);
    out[n + 3] = static_cast<std::uint8_t>(key >> 24);
    out[n + 4] = 0;
    if (!doc.aes)
        return n + 5;
    std::memcpy(out + n + 5, "sAlT", 4);
    return n + 9;
}

// Returns 1 when the file key reproduces the user entry. The key, its length and the user entry
// must already be in `doc`.
int CheckUserPassword(const PdfDocument& doc, int revision)
{
    std::uint8_t result[32];
    if (revision == 2) {
        Rc4(doc.fileKey, doc.keyLength, doc.userEntry, 32, result);
        return std::memcmp(result, kPasswordPadding, 32) == 0 ? 1 : 0;
    }
    if (revision != 3 && revision != 4)
        return 0;
    // Revision 4 checks its user entry as revision 3 does.
    std::memcpy(result, doc.userEntry, 32);
    // Undoes twenty RC4 passes, last one first; each key is the file key XORed with the pass
    // number, so the final pass, 0, uses the file key itself.
    for (int i = 19; i >= 0; --i) {
        std::uint8_t key[16];
        for (std::uint32_t k = 0; k < doc.keyLength; ++k)
            key[k] = static_cast<std::uint8_t>(doc.fileKey[k] ^ i);
        Rc4(key, doc.keyLength, result, 32, result);
    }
    std::uint8_t expected[48];
    std::memcpy(expected, kPasswordPadding, 32);
    std::memcpy(expected + 32, doc.fileId, 16);
    std::uint8_t digest[16];
    Md5(expected, 48, digest);
    // Only 16 bytes are compared, as the digest covers just the first half of the 32-byte entry.
    return std::memcmp(result, digest, 16) == 0 ? 1 : 0;
}

// Returns 1 only when this call opened the document. 0 also covers an unencrypted document or a
// repeated call, so callers tell a refusal by `doc.locked`.
int SetupPdfEncryption(PdfDocument& doc)
{
    if (doc.encryptObject == 0 || doc.keyLength != 0 || doc.locked)
        return 0;
    const PdfObjectText body = PdfObjectBody(doc, doc.encryptObject);
    if (!body.Exists())
        return 0;
    doc.context.flags |= kFlagEncrypted;
    const EncryptDictionary dict = ReadEncryptDictionary(doc, body);
    // Revisions 5 and 6 (AES-256) and key lengths this handler cannot form
    // leave the document locked rather than read with a wrong key.
    if (dict.revision < 2 || dict.revision > 4 || dict.lengthBits < 40 || dict.lengthBits > 128 ||
        dict.lengthBits % 8 != 0) {
        doc.locked = true;
        return 0;
    }
    // Now 5 to 16 bytes, the range that the fixed key buffers in CheckUserPassword and
    // DecryptPdfObject are sized for.
    const std::uint32_t keyLength = static_cast<std::uint32_t>(dict.lengthBits / 8);
    std::uint8_t password[32];
    PadPdfPassword(doc.context.password, password);
    std::uint8_t input[88];
    const std::uint32_t inputLength =
        BuildFileKeyInput(doc, password, dict.permissions, dict.revision >= 4 && !dict.encryptMetadata, input);
    Md5(input, inputLength, doc.fileKey);
    if (dict.revision >= 3) {
        // Each round hashes only the first `keyLength` bytes, 5 for a 40-bit key, but writes a
        // full 16-byte digest back.
        for (int i = 0; i < 50; ++i)
            Md5(doc.fileKey, keyLength, doc.fileKey);
    }
    // Set ahead of the check, which reads it, and taken back if the password does not fit.
    doc.keyLength = keyLength;
    const int opened = CheckUserPassword(doc, dict.revision);
    if (!opened) {
        doc.keyLength = 0;
        doc.locked = true;
    }
    return opened;
}

// Returns the number of plain bytes written. `output` needs room for the input's size with RC4;
// with AES the leading 16 bytes are the chaining vector and yield no output.
std::uint64_t DecryptPdfObject(const PdfDocument& doc, std::uint32_t key, const InputSpan& input,
                               std::uint8_t* output)
{
    std::uint8_t keyInput[25];
    std::uint8_t objectKey[16];
    Md5(keyInput, BuildObjectKeyInput(doc, key, keyInput), objectKey);
    const std::uint64_t size = input.Size();
    if (!doc.aes) {
        // The object key is five bytes longer than the file key, up to the 16 bytes of the digest:
        // a 5-byte file key uses 10 of them.
        Rc4(objectKey, std::min<std::uint32_t>(doc.keyLength + 5, 16), input.At(0, size), size, output);
        return size;
    }
    // Fewer than 32 bytes cannot hold the vector and one block.
    if (size < 32)
        return 0;
    std::uint8_t chain[16];
    std::memcpy(chain, input.At(0, 16), 16);
    // Whole blocks only: of 50 bytes, 16 are the vector, 32 are decrypted and the last 2 are
    // ignored.
    const std::uint64_t blocks = (size - 16) / 16 * 16;
    aes128_ctx aes;
    aes128_set_decrypt_key(&aes, objectKey);
    cbc_decrypt(&aes, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), AES_BLOCK_SIZE, chain, blocks, output,
                input.At(16, blocks));
    // Padding: the last byte tells how many bytes, all of that value, end
    // the data.
    const std::uint8_t pad = output[blocks - 1];
    // Malformed padding is kept as data instead of failing the object. 32 decrypted bytes ending
    // in four bytes of value 4 give 28; if one of those four differs, all 32 are returned.
    if (pad == 0 || pad > 16)
        return blocks;
    for (std::uint64_t i = blocks - pad; i < blocks; ++i) {
        if (output[i] != pad)
            return blocks;
    }
    return blocks - pad;
}

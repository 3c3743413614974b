// Reading a PuTTY key file: the header lines in their fixed order, the base64
// blobs, the decryption of the private blob and the MAC over the whole.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <openssl/evp.h>

#include "protocols/KeyCrypto.h"
#include "protocols/PuttyKey.h"

namespace qor {

namespace {

// A key file is a few kilobytes; anything far larger is not one.
constexpr std::streamoff kMaxKeyFileBytes = 1 << 20;
// Upper bound for the search for ":"; it keeps a file that is not a key file from being scanned to
// its end.
constexpr size_t kMaxHeaderName = 38;
// 64 characters decode to at most 48 bytes.
constexpr size_t kMaxBase64Line = 64;

// The file's text with a read position.
class KeyText {
public:
    // Borrows the bytes. The views handed out by the readers point into them, so whatever must
    // outlive the buffer has to be copied.
    explicit KeyText(std::span<const uint8_t> text) : m_text(text) {}

    size_t Remaining() const { return m_text.size() - m_at; }

    // A header name of 1 to 38 characters up to ":", and the one blank after it.
    bool ReadHeaderName(std::string_view& name)
    {
        const size_t start = m_at;
        // The "<=" lets the colon itself stand at offset 38, right after a name of the full
        // length.
        while (m_at < m_text.size() && m_at - start <= kMaxHeaderName) {
            const char c = static_cast<char>(m_text[m_at]);
            if (c == '\r' || c == '\n')
                return false;
            if (c == ':') {
                name = View(start, m_at);
                // Remaining() still counts the colon, so at least 2 means that the character after
                // it can be read.
                if (name.empty() || Remaining() < 2 || m_text[m_at + 1] != ' ')
                    return false;
                m_at += 2;
                return true;
            }
            ++m_at;
        }
        return false;
    }

    // The rest of the line; a line ends at CR or LF, and a second CR or LF
    // right after belongs to the same line end.
    std::string_view ReadHeaderValue()
    {
        const size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != '\r' && m_text[m_at] != '\n')
            ++m_at;
        const std::string_view value = View(start, m_at);
        // Two at most: "a\r\n" and "a\n" both leave the position at the start of the next line,
        // while "a\n\nb" leaves it on b, so the blank line vanishes.
        for (int i = 0; i < 2 && m_at < m_text.size() && (m_text[m_at] == '\r' || m_text[m_at] == '\n'); ++i)
            ++m_at;
        return value;
    }

    // Demanding the name here is what enforces the fixed order of the headers. A mismatch does not
    // move the position back, so the caller has to give up on the file.
    bool ReadHeader(std::string_view expected, std::string_view& value)
    {
        std::string_view name;
        if (!ReadHeaderName(name) || name != expected)
            return false;
        value = ReadHeaderValue();
        return true;
    }

private:
    std::string_view View(size_t from, size_t to) const
    {
        return std::string_view(reinterpret_cast<const char*>(m_text.data()) + from, to - from);
    }

    std::span<const uint8_t> m_text;
    // Stays at or below m_text.size(), which keeps the subtraction in Remaining() from wrapping.
    size_t m_at = 0;
};

// Gives -1 for anything outside the alphabet, "=" included; padding is dealt with by
// DecodeBase64Quad before it asks.
int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Four base64 characters into 1 to 3 bytes; "=" may only end the group.
bool DecodeBase64Quad(std::string_view quad, SecureBytes& out)
{
    // `quad` must hold four characters. One byte needs two of them, so padding can start at the
    // third at the earliest, and then the fourth must be padding too.
    if (quad[0] == '=' || quad[1] == '=' || (quad[2] == '=' && quad[3] != '='))
        return false;
    const int count = quad[2] == '=' ? 1 : quad[3] == '=' ? 2 : 3;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // `count` bytes come from count + 1 characters; the rest is padding and adds zero bits.
        // "QUI=" has count 2 and gives bits 0x414200, of which 0x41 and 0x42 are stored.
        const int value = i <= count ? Base64Value(quad[i]) : 0;
        if (value < 0)
            return false;
        bits = (bits << 6) | static_cast<uint32_t>(value);
    }
    for (int i = 0; i < count; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (16 - 8 * i)));
    return true;
}

// `count` base64 lines of at most 64 characters each. The count is checked
// against what is left of the file before anything is read.
bool ReadBase64Blob(KeyText& text, std::string_view countText, SecureBytes& blob)
{
    // The copy supplies the terminating NUL that strtol needs and a view lacks. Text without
    // digits counts as 0 and yields an empty blob; a number too large for long comes back as
    // LONG_MAX, which the next test measures against the bytes left.
    const long count = std::strtol(std::string(countText).c_str(), nullptr, 10);
    if (count < 0 || static_cast<unsigned long>(count) > text.Remaining())
        return false;
    for (long line = 0; line < count; ++line) {
        const std::string_view characters = text.ReadHeaderValue();
        // An empty line passes, as 0 is a multiple of 4, and adds nothing to the blob.
        if (characters.size() % 4 != 0 || characters.size() > kMaxBase64Line)
            return false;
        for (size_t at = 0; at < characters.size(); at += 4)
            if (!DecodeBase64Quad(characters.substr(at, 4), blob))
                return false;
    }
    return true;
}

std::span<const uint8_t> Bytes(std::string_view text)
{
    return std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// AES-256-CBC in place, key from the passphrase, zero IV, no padding removed.
bool DecryptPrivateBlob(const SecureBytes& passphrase, SecureBytes& blob)
{
    static const uint8_t kCounters[2][4] = {{0, 0, 0, 0}, {0, 0, 0, 1}};
    // Two SHA-1 digests of 20 bytes, over counter 0 and counter 1 each followed by the passphrase,
    // fill 40 bytes. AES-256 takes the first 32, so the last 8 go unused.
    SecureBytes key(40);
    uint8_t digest[20];
    for (int i = 0; i < 2; ++i) {
        if (!Sha1({kCounters[i], passphrase}, digest))
            return false;
        std::memcpy(key.data() + 20 * i, digest, 20);
    }
    // Clears the stack copy of key material. OPENSSL_cleanse is used because a compiler may drop a
    // plain memset on memory that is not read again.
    OPENSSL_cleanse(digest, sizeof digest);
    const uint8_t iv[16] = {};
    return CipherInPlace(EVP_aes_256_cbc(), key.data(), iv, false, blob);
}

bool HmacSha1(std::span<const uint8_t> key, std::span<const uint8_t> data, uint8_t (&mac)[20])
{
    size_t length = 0;
    return EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, key.data(), key.size(), data.data(), data.size(), mac,
                     sizeof mac, &length) != nullptr &&
           length == 20;
}

// Lower case matters: the result is compared as text with the MAC in the file, so upper-case
// digits there would not match.
std::string LowerHex(const uint8_t (&bytes)[20])
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace

// Parses the headers, decrypts the private blob, checks the MAC and then has the algorithm build
// the key. The order is fixed, because the MAC covers the decrypted blob. `key` is emptied first
// and filled at the very end, so a result other than Loaded leaves it empty.
KeyReadResult ReadPuttyPrivateKeyText(std::span<const uint8_t> bytes, const SecureBytes* passphrase,
                                      std::optional<PuttyUserKey>& key)
{
    key.reset();
    KeyText text(bytes);
    std::string_view name, type, encryption, comment, lines, macName, macValue;
    if (!text.ReadHeaderName(name))
        return KeyReadResult::Failed;
    // The version is part of the first header's name; that header's value is the key type.
    const int version = name == "PuTTY-User-Key-File-2" ? 2 : name == "PuTTY-User-Key-File-1" ? 1 : 0;
    if (version == 0)
        return KeyReadResult::Failed;
    type = text.ReadHeaderValue();
    const KeyAlgorithm* algorithm = FindKeyAlgorithm(type);
    if (!algorithm || !text.ReadHeader("Encryption", encryption))
        return KeyReadResult::Failed;
    const bool encrypted = encryption == "aes256-cbc";
    if (!encrypted && encryption != "none")
        return KeyReadResult::Failed;
    SecureBytes publicBlob, privateBlob;
    // The last header is read by name alone, since it may be one of two. `lines` is reused for
    // both counts, so each blob must be read before the next count replaces it.
    if (!text.ReadHeader("Comment", comment) || !text.ReadHeader("Public-Lines", lines) ||
        !ReadBase64Blob(text, lines, publicBlob) || !text.ReadHeader("Private-Lines", lines) ||
        !ReadBase64Blob(text, lines, privateBlob) || !text.ReadHeaderName(macName))
        return KeyReadResult::Failed;
    // The plain hash is accepted for version 1 alone; version 2 must carry a MAC.
    const bool hashOnly = macName == "Private-Hash";
    if (!(macName == "Private-MAC" || (hashOnly && version == 1)))
        return KeyReadResult::Failed;
    macValue = text.ReadHeaderValue();

    // A missing passphrase for an encrypted file gives Failed, not WrongPassphrase; an empty one
    // is tried like any other. The blob must be whole 16-byte cipher blocks, because no padding is
    // removed.
    if (encrypted &&
        (!passphrase || privateBlob.size() % 16 != 0 || !DecryptPrivateBlob(*passphrase, privateBlob)))
        return KeyReadResult::Failed;

    SecureBytes macData;
    // Version 2 covers the type, encryption, comment and public blob as well, so a change to any
    // of them shows up as a mismatch. Version 1 covers the private blob alone. In both, the
    // decrypted blob goes in with whatever padding it ends with.
    if (version == 2) {
        AppendString(macData, type);
        AppendString(macData, encryption);
        AppendString(macData, comment);
        AppendString(macData, publicBlob);
        AppendString(macData, privateBlob);
    } else {
        macData = privateBlob;
    }
    uint8_t check[20];
    if (hashOnly) {
        if (!Sha1({macData}, check))
            return KeyReadResult::Failed;
    } else {
        static constexpr std::string_view kMacKeyText = "putty-private-key-file-mac-key";
        uint8_t macKey[20];
        // For an unencrypted file the MAC key comes from the fixed text alone, even if the caller
        // passed a passphrase.
        const bool made = encrypted ? Sha1({Bytes(kMacKeyText), *passphrase}, macKey) : Sha1({Bytes(kMacKeyText)}, macKey);
        const bool computed = made && HmacSha1(macKey, macData, check);
        // Wiped before the result is looked at, so the failing path leaves no copy either.
        OPENSSL_cleanse(macKey, sizeof macKey);
        if (!computed)
            return KeyReadResult::Failed;
    }
    // A wrong passphrase still decrypts to something, and this is where it is noticed. Damage to
    // an encrypted file's contents can look the same and is then also reported as WrongPassphrase.
    if (LowerHex(check) != macValue)
        return encrypted ? KeyReadResult::WrongPassphrase : KeyReadResult::Failed;

    std::optional<KeyObject> object = algorithm->CreateKey(publicBlob, privateBlob);
    if (!object)
        return KeyReadResult::Failed;
    // The comment is copied into a string of its own because the view points into the caller's
    // bytes, which ReadPuttyPrivateKey frees on return.
    key = PuttyUserKey{algorithm, std::move(*object), std::string(comment)};
    return KeyReadResult::Loaded;
}

// Opens the file at its end so that tellg gives the size. A failed tellg is negative and is
// refused together with oversized files, before the buffer is allocated.
KeyReadResult ReadPuttyPrivateKey(const std::string& path, const SecureBytes* passphrase,
                                  std::optional<PuttyUserKey>& key)
{
    key.reset();
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return KeyReadResult::Failed;
    const std::streamoff size = file.tellg();
    if (size < 0 || size > kMaxKeyFileBytes)
        return KeyReadResult::Failed;
    SecureBytes bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size))
        return KeyReadResult::Failed;
    return ReadPuttyPrivateKeyText(bytes, passphrase, key);
}

// Judges by the first 32 bytes alone, so a recognised kind does not mean that the file can be
// loaded.
KeyFileKind ProbeKeyFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return KeyFileKind::Unopenable;
    char head[32];
    const size_t got = std::fread(head, 1, sizeof head, file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return KeyFileKind::Unopenable;
    // The two whole-buffer comparisons below are against texts of exactly 32 characters, one of
    // them cut in mid-word for that reason. A shorter file is Unknown even if it starts with a
    // known prefix.
    if (got < sizeof head)
        return KeyFileKind::Unknown;
    const std::string_view text(head, sizeof head);
    if (text == "SSH PRIVATE KEY FILE FORMAT 1.1\n")
        return KeyFileKind::Ssh1;
    // The prefix stops before the version digit, so other versions count as Putty here too; the
    // reader then takes 1 and 2 only.
    if (text.starts_with("PuTTY-User-Key-File-"))
        return KeyFileKind::Putty;
    if (text.starts_with("-----BEGIN "))
        return KeyFileKind::Pem;
    if (text == "---- BEGIN SSH2 ENCRYPTED PRIVAT")
        return KeyFileKind::SshCom;
    return KeyFileKind::Unknown;
}

bool IsPuttyKeyFile(const char* path)
{
    // Null is tested before the call, where the pointer is turned into a std::string, which must
    // not be built from null.
    return path && *path && ProbeKeyFile(path) == KeyFileKind::Putty;
}

std::optional<PuttyUserKey> LoadPuttyKey(const std::string& path, const char* passphrase)
{
    std::optional<SecureBytes> copy;
    // strnlen stops at the limit, so longer input is cut. An absent passphrase stays absent
    // instead of becoming empty, because the reader treats the two differently.
    if (passphrase)
        copy = ToSecureBytes(std::string_view(passphrase, strnlen(passphrase, kMaxPassphraseBytes)));
    if (ProbeKeyFile(path) != KeyFileKind::Putty)
        return std::nullopt;
    std::optional<PuttyUserKey> key;
    // The result can be ignored: `key` holds a value only after Loaded. Callers of this function
    // therefore cannot tell a wrong passphrase from a broken file.
    ReadPuttyPrivateKey(path, copy ? &*copy : nullptr, key);
    return key;
}

}  // namespace qor

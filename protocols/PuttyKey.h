#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "protocols/SecureBytes.h"
#include "protocols/SshBlob.h"

// PuTTY private-key files (versions 1 and 2, RSA and DSA keys).
namespace qor {

enum class KeyFileKind { Unopenable, Unknown, Ssh1, Putty, Pem, SshCom };

struct RsaKey {
    Bignum n, e, d, p, q, iqmp;
};

struct DsaKey {
    Bignum p, q, g, y, x;
};

using KeyObject = std::variant<RsaKey, DsaKey>;

// One public-key algorithm; FindKeyAlgorithm gives the two there are.
struct KeyAlgorithm {
    SecureBytes (*PublicBlob)(const KeyObject& key);
    SecureBytes (*PrivateBlob)(const KeyObject& key);
    // Builds the key from its blobs and checks its mathematics; none when
    // a field is missing or a check fails.
    std::optional<KeyObject> (*CreateKey)(std::span<const uint8_t> publicBlob, std::span<const uint8_t> privateBlob);
    const char* name;  // the SSH key type
};

struct PuttyUserKey {
    const KeyAlgorithm* algorithm = nullptr;
    KeyObject key;
    std::string comment;
};

enum class KeyReadResult { Loaded, WrongPassphrase, Failed };

// Passphrases are cut to this many bytes.
inline constexpr size_t kMaxPassphraseBytes = 512;

KeyFileKind ProbeKeyFile(const std::string& path);
// False without a path.
bool IsPuttyKeyFile(const char* path);

// Loads the key of a PuTTY key file; `passphrase` may be null (absent).
std::optional<PuttyUserKey> LoadPuttyKey(const std::string& path, const char* passphrase);

// The reader proper, over a file or over the file's bytes.
KeyReadResult ReadPuttyPrivateKey(const std::string& path, const SecureBytes* passphrase,
                                  std::optional<PuttyUserKey>& key);
KeyReadResult ReadPuttyPrivateKeyText(std::span<const uint8_t> text, const SecureBytes* passphrase,
                                      std::optional<PuttyUserKey>& key);

const KeyAlgorithm* FindKeyAlgorithm(std::string_view name);

// n = pq, ed = 1 mod p-1 and q-1, p > q (swapped with iqmp recomputed when
// not), iqmp q = 1 mod p.
bool CheckRsaKey(RsaKey& key);
// g^x mod p = y.
bool CheckDsaKey(const DsaKey& key);

}  // namespace qor

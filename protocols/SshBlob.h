#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include <openssl/bn.h>

#include "protocols/SecureBytes.h"

// The SSH wire encodings of key blobs: uint32, string and mpint.
namespace qor {

struct BignumFree {
    void operator()(BIGNUM* number) const { BN_clear_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumFree>;

// Reads fields one after the other; every read fails once the blob ends
// before the field is complete.
class SshBlobReader {
public:
    explicit SshBlobReader(std::span<const uint8_t> blob) : m_blob(blob) {}

    bool ReadUint32(uint32_t& value);
    bool ReadBytes(size_t count, std::span<const uint8_t>& value);
    bool ReadString(std::span<const uint8_t>& value);
    // An mpint as an unsigned magnitude; with `rejectNegative`, a first byte
    // with its top bit set fails.
    bool ReadMpint(Bignum& value, bool rejectNegative);

private:
    std::span<const uint8_t> m_blob;
    size_t m_at = 0;
};

void AppendString(SecureBytes& blob, std::span<const uint8_t> value);
void AppendString(SecureBytes& blob, std::string_view value);
// The fewest big-endian bytes of `value`, with a leading zero byte when the
// top bit would be set (0 is one zero byte).
SecureBytes MpintBytes(const BIGNUM* value);
void AppendMpint(SecureBytes& blob, const BIGNUM* value);

}  // namespace qor

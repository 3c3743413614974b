#include "protocols/SshBlob.h"

namespace qor {

bool SshBlobReader::ReadUint32(uint32_t& value)
{
    if (m_blob.size() - m_at < 4)
        return false;
    value = (uint32_t{m_blob[m_at]} << 24) | (uint32_t{m_blob[m_at + 1]} << 16) | (uint32_t{m_blob[m_at + 2]} << 8) |
            uint32_t{m_blob[m_at + 3]};
    m_at += 4;
    return true;
}

bool SshBlobReader::ReadBytes(size_t count, std::span<const uint8_t>& value)
{
    if (m_blob.size() - m_at < count)
        return false;
    value = m_blob.subspan(m_at, count);
    m_at += count;
    return true;
}

bool SshBlobReader::ReadString(std::span<const uint8_t>& value)
{
    uint32_t length = 0;
    return ReadUint32(length) && ReadBytes(length, value);
}

bool SshBlobReader::ReadMpint(Bignum& value, bool rejectNegative)
{
    std::span<const uint8_t> bytes;
    if (!ReadString(bytes))
        return false;
    if (rejectNegative && !bytes.empty() && (bytes[0] & 0x80) != 0)
        return false;
    value.reset(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
    return value != nullptr;
}

void AppendString(SecureBytes& blob, std::span<const uint8_t> value)
{
    const uint32_t length = static_cast<uint32_t>(value.size());
    const uint8_t prefix[4] = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    blob.insert(blob.end(), prefix, prefix + 4);
    blob.insert(blob.end(), value.begin(), value.end());
}

void AppendString(SecureBytes& blob, std::string_view value)
{
    AppendString(blob, std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size()));
}

SecureBytes MpintBytes(const BIGNUM* value)
{
    SecureBytes bytes(static_cast<size_t>(BN_num_bits(value) + 8) / 8);
    BN_bn2binpad(value, bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

void AppendMpint(SecureBytes& blob, const BIGNUM* value)
{
    AppendString(blob, MpintBytes(value));
}

}  // namespace qor

#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include <openssl/crypto.h>

namespace qor {

// An allocator that wipes every block before giving it back, so that key
// material, passphrases and the texts made from them leave nothing behind,
// also when a buffer grows.
template <typename T>
struct CleansingAllocator {
    using value_type = T;
    CleansingAllocator() = default;
    template <typename U>
    CleansingAllocator(const CleansingAllocator<U>&)
    {
    }
    T* allocate(size_t count) { return static_cast<T*>(::operator new(count * sizeof(T))); }
    void deallocate(T* block, size_t count)
    {
        OPENSSL_cleanse(block, count * sizeof(T));
        ::operator delete(block);
    }
    template <typename U>
    bool operator==(const CleansingAllocator<U>&) const
    {
        return true;
    }
};

// Bytes (or narrow text) that are wiped when freed.
using SecureBytes = std::vector<uint8_t, CleansingAllocator<uint8_t>>;

inline SecureBytes ToSecureBytes(std::string_view text)
{
    return SecureBytes(text.begin(), text.end());
}

inline std::string_view AsText(const SecureBytes& bytes)
{
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace qor

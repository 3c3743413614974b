// The RSA and DSA descriptors: key blobs in both directions and the checks
// of a key's mathematics.
#include <cstring>

#include "protocols/KeyCrypto.h"
#include "protocols/PuttyKey.h"

namespace qor {

namespace {

// The largest moduli OpenSSL accepts for these keys; larger ones could never
// be used and would only cost time.
constexpr int kMaxRsaBits = 16384;
constexpr int kMaxDsaBits = 10000;

// Lets a unique_ptr own the context, so the early returns in the checks below free it without a
// call of their own.
struct BnCtxFree {
    void operator()(BN_CTX* context) const { BN_CTX_free(context); }
};
using BnContext = std::unique_ptr<BN_CTX, BnCtxFree>;

Bignum NewBignum()
{
    return Bignum(BN_new());
}

// The type, then e, then n: e comes before the modulus, and CreateRsaKey reads them back in this
// same order.
SecureBytes RsaPublicBlob(const KeyObject& object)
{
    const RsaKey& key = std::get<RsaKey>(object);
    SecureBytes blob;
    AppendString(blob, std::string_view("ssh-rsa"));
    AppendMpint(blob, key.e.get());
    AppendMpint(blob, key.n.get());
    return blob;
}

// The order d, p, q, iqmp is the one CreateRsaKey expects. If CheckRsaKey swapped the primes while
// loading, the blob written here holds them swapped as well, with the iqmp that fits them.
SecureBytes RsaPrivateBlob(const KeyObject& object)
{
    const RsaKey& key = std::get<RsaKey>(object);
    SecureBytes blob;
    for (const Bignum* field : {&key.d, &key.p, &key.q, &key.iqmp})
        AppendMpint(blob, field->get());
    return blob;
}

SecureBytes DsaPublicBlob(const KeyObject& object)
{
    const DsaKey& key = std::get<DsaKey>(object);
    SecureBytes blob;
    AppendString(blob, std::string_view("ssh-dss"));
    for (const Bignum* field : {&key.p, &key.q, &key.g, &key.y})
        AppendMpint(blob, field->get());
    return blob;
}

SecureBytes DsaPrivateBlob(const KeyObject& object)
{
    SecureBytes blob;
    AppendMpint(blob, std::get<DsaKey>(object).x.get());
    return blob;
}

// With `exact` the lengths must be equal; without it `name` need only be a prefix, so "ssh-dss"
// also accepts a longer type that starts with it. The length test comes first because memcmp reads
// name.size() bytes of `type`.
bool TypeIs(std::span<const uint8_t> type, std::string_view name, bool exact)
{
    if (exact ? type.size() != name.size() : type.size() < name.size())
        return false;
    return std::memcmp(type.data(), name.data(), name.size()) == 0;
}

std::optional<KeyObject> CreateRsaKey(std::span<const uint8_t> publicBlob, std::span<const uint8_t> privateBlob)
{
    RsaKey key;
    SshBlobReader pub(publicBlob), priv(privateBlob);
    std::span<const uint8_t> type;
    if (!pub.ReadString(type) || !TypeIs(type, "ssh-rsa", true) || !pub.ReadMpint(key.e, false) ||
        !pub.ReadMpint(key.n, false))
        return std::nullopt;
    if (!priv.ReadMpint(key.d, false) || !priv.ReadMpint(key.p, false) || !priv.ReadMpint(key.q, false) ||
        !priv.ReadMpint(key.iqmp, false))
        return std::nullopt;
    // The size is tested before CheckRsaKey, so an oversized modulus is turned away before any
    // big-number arithmetic. CheckRsaKey may rewrite p, q and iqmp, which is why it works on the
    // local key before that is moved into the result.
    if (BN_num_bits(key.n.get()) > kMaxRsaBits || !CheckRsaKey(key))
        return std::nullopt;
    return KeyObject(std::move(key));
}

// The SHA-1 of the mpints p, q and g, as the old DSA form stores it.
bool OldFormHashMatches(const DsaKey& key, std::span<const uint8_t> hash)
{
    SecureBytes data;
    for (const Bignum* field : {&key.p, &key.q, &key.g})
        AppendMpint(data, field->get());
    uint8_t digest[20];
    if (!Sha1({data}, digest))
        return false;
    // The length is compared first; memcmp would otherwise read past a shorter hash.
    return hash.size() == sizeof digest && std::memcmp(digest, hash.data(), sizeof digest) == 0;
}

std::optional<KeyObject> CreateDsaKey(std::span<const uint8_t> publicBlob, std::span<const uint8_t> privateBlob)
{
    DsaKey key;
    SshBlobReader pub(publicBlob), priv(privateBlob);
    std::span<const uint8_t> type;
    if (!pub.ReadString(type) || !TypeIs(type, "ssh-dss", false))
        return std::nullopt;
    for (Bignum* field : {&key.p, &key.q, &key.g, &key.y})
        if (!pub.ReadMpint(*field, true))
            return std::nullopt;
    if (!priv.ReadMpint(key.x, true))
        return std::nullopt;
    // The old form follows x with a string of 20 bytes: the hash of p, q and g.
    uint32_t length = 0;
    std::span<const uint8_t> hash;
    // A private blob that ends after x, or goes on with a length other than 20, is accepted as it
    // is, which leaves room for trailing padding. Once the length says 20, the bytes must be there
    // and match.
    if (priv.ReadUint32(length) && length == 20 && !(priv.ReadBytes(20, hash) && OldFormHashMatches(key, hash)))
        return std::nullopt;
    if (BN_num_bits(key.p.get()) > kMaxDsaBits || !CheckDsaKey(key))
        return std::nullopt;
    return KeyObject(std::move(key));
}

// The entries follow the member order of KeyAlgorithm. These constants live as long as the
// program, so a PuttyUserKey can keep a plain pointer to one.
constexpr KeyAlgorithm kRsa{RsaPublicBlob, RsaPrivateBlob, CreateRsaKey, "ssh-rsa"};
constexpr KeyAlgorithm kDsa{DsaPublicBlob, DsaPrivateBlob, CreateDsaKey, "ssh-dss"};

}  // namespace

const KeyAlgorithm* FindKeyAlgorithm(std::string_view name)
{
    if (name == kRsa.name)
        return &kRsa;
    if (name == kDsa.name)
        return &kDsa;
    return nullptr;
}

// Changes the key when p is not the larger prime; otherwise it only tests. Small example: p = 11,
// q = 3, n = 33, e = 3, d = 7, iqmp = 4 passes, since ed = 21 leaves 1 modulo both 10 and 2, and 4
// x 3 = 12 leaves 1 modulo 11.
bool CheckRsaKey(RsaKey& key)
{
    BnContext context(BN_CTX_new());
    Bignum product = NewBignum(), ed = NewBignum(), less = NewBignum(), rest = NewBignum();
    if (!context || !product || !ed || !less || !rest)
        return false;
    if (!BN_mul(product.get(), key.p.get(), key.q.get(), context.get()) || BN_cmp(product.get(), key.n.get()) != 0)
        return false;
    if (!BN_mul(ed.get(), key.e.get(), key.d.get(), context.get()))
        return false;
    for (const Bignum* prime : {&key.p, &key.q}) {
        // A "prime" of 1 would make the modulus zero, so that case is refused before the division.
        if (!BN_sub(less.get(), prime->get(), BN_value_one()) || BN_is_zero(less.get()) ||
            !BN_mod(rest.get(), ed.get(), less.get(), context.get()) || !BN_is_one(rest.get()))
            return false;
    }
    // iqmp belongs to one order of the primes and must be computed anew after the swap: p = 3, q =
    // 11, iqmp = 2 turns into p = 11, q = 3, iqmp = 4. Equal primes also come here and fail,
    // because q then has no inverse modulo p.
    if (BN_cmp(key.p.get(), key.q.get()) <= 0) {
        std::swap(key.p, key.q);
        if (!BN_mod_inverse(key.iqmp.get(), key.q.get(), key.p.get(), context.get()))
            return false;
    }
    return BN_mod_mul(rest.get(), key.iqmp.get(), key.q.get(), key.p.get(), context.get()) && BN_is_one(rest.get());
}

// Example: p = 23, g = 4, x = 3 needs y = 18, as 64 mod 23 is 18. A zero p is refused first, since
// it cannot serve as a modulus.
bool CheckDsaKey(const DsaKey& key)
{
    BnContext context(BN_CTX_new());
    Bignum power = NewBignum();
    if (!context || !power || BN_is_zero(key.p.get()))
        return false;
    return BN_mod_exp(power.get(), key.g.get(), key.x.get(), key.p.get(), context.get()) &&
           BN_cmp(power.get(), key.y.get()) == 0;
}

}  // namespace qor

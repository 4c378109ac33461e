// SPDX-License-Identifier: MIT
#include "SimCrypto.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

namespace sim {

// Implements one side of an encrypted link with OpenSSL. The constructor makes a fresh P-256 key
// pair, whose public half is handed out as text; agreeing with the peer's public key turns the
// shared secret and the salt into a 32-byte session key. Sealing and opening need that key and
// return an empty array without it. OpenSSL objects are held by small owners, so the early returns
// on failure free them.
struct SimCrypto::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {
constexpr int kIv = 12;
constexpr int kTag = 16;

// Frees the pointer with the function given as template argument when the scope ends. Copying is
// deleted since two owners would free the same object twice.
template<typename T, void (*Free)(T *)>
struct Owned
{
    T *p = nullptr;
    explicit Owned(T *pointer) : p(pointer) {}
    ~Owned() { Free(p); }
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
};

// Needs a non-const array, as data() then gives it a buffer of its own to write to; callers with
// const input make a local copy first.
unsigned char *u(QByteArray &a) { return reinterpret_cast<unsigned char *>(a.data()); }
} // namespace

SimCrypto::SimCrypto(const QByteArray &salt)
    : m_pair(std::make_unique<Key>())
    , m_salt(salt)
{
    m_pair->pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
}

SimCrypto::~SimCrypto() = default;

QByteArray SimCrypto::publicKeyText() const
{
    // An uncompressed P-256 point takes 65 bytes, 1 + 32 + 32, so the buffer has room to spare; as
    // Base64 that is 88 characters.
    unsigned char point[133];
    size_t length = 0;
    if (!m_pair->pkey
        || !EVP_PKEY_get_octet_string_param(m_pair->pkey, OSSL_PKEY_PARAM_ENCODED_PUBLIC_KEY, point, sizeof point,
                                            &length)) {
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char *>(point), int(length)).toBase64();
}

bool SimCrypto::agree(const QByteArray &peerKeyText)
{
    // The old key goes first, so a failed agreement leaves isAgreed() false instead of keeping an
    // earlier session's key.
    m_key.clear();
    QByteArray point = QByteArray::fromBase64(peerKeyText);
    if (!m_pair->pkey || point.size() != 65)
        return false;

    char group[] = "prime256v1";
    // The parameters point into group and point without copying them, so both must live until the
    // key has been built.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_PKEY_PARAM_GROUP_NAME, group, 0),
        OSSL_PARAM_construct_octet_string(OSSL_PKEY_PARAM_PUB_KEY, point.data(), size_t(point.size())),
        OSSL_PARAM_construct_end(),
    };
    Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> fromData(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY *rawPeer = nullptr;
    if (!fromData.p || EVP_PKEY_fromdata_init(fromData.p) <= 0
        || EVP_PKEY_fromdata(fromData.p, &rawPeer, EVP_PKEY_PUBLIC_KEY, params) <= 0) {
        return false;
    }
    Owned<EVP_PKEY, EVP_PKEY_free> peer(rawPeer);
    // fromdata does not insist that the point is on the curve; ask for it.
    Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> check(EVP_PKEY_CTX_new_from_pkey(nullptr, peer.p, nullptr));
    if (!check.p || EVP_PKEY_public_check(check.p) <= 0)
        return false;

    Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> derive(EVP_PKEY_CTX_new_from_pkey(nullptr, m_pair->pkey, nullptr));
    QByteArray secret(32, '\0');
    size_t secretLength = size_t(secret.size());
    if (!derive.p || EVP_PKEY_derive_init(derive.p) <= 0 || EVP_PKEY_derive_set_peer(derive.p, peer.p) <= 0
        || EVP_PKEY_derive(derive.p, u(secret), &secretLength) <= 0 || secretLength != 32) {
        return false;
    }

    // The raw ECDH secret is not used as a key itself: HKDF mixes it with the salt, and both sides
    // must use the same salt to reach the same key.
    Owned<EVP_PKEY_CTX, EVP_PKEY_CTX_free> hkdf(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr));
    QByteArray key(32, '\0');
    size_t keyLength = size_t(key.size());
    if (!hkdf.p || EVP_PKEY_derive_init(hkdf.p) <= 0 || EVP_PKEY_CTX_set_hkdf_md(hkdf.p, EVP_sha256()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_salt(hkdf.p, u(m_salt), m_salt.size()) <= 0
        || EVP_PKEY_CTX_set1_hkdf_key(hkdf.p, u(secret), secret.size()) <= 0
        || EVP_PKEY_derive(hkdf.p, u(key), &keyLength) <= 0 || keyLength != 32) {
        return false;
    }
    m_key = key;
    return true;
}

QByteArray SimCrypto::seal(const QByteArray &plain) const
{
    Owned<EVP_CIPHER, EVP_CIPHER_free> cipher(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
    Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> ctx(EVP_CIPHER_CTX_new());
    // The layout is IV, ciphertext, tag: 20 bytes of text make 12 + 20 + 16 = 48 bytes, or 64
    // Base64 characters. The random IV is written straight into the front, so sealing the same
    // text twice gives different frames.
    QByteArray out(kIv + plain.size() + kTag, '\0');
    QByteArray key = m_key;
    QByteArray input = plain;
    int n = 0;
    if (key.size() != 32 || !cipher.p || !ctx.p || RAND_bytes(u(out), kIv) <= 0
        || !EVP_CipherInit_ex2(ctx.p, cipher.p, u(key), u(out), 1, nullptr)
        || (!input.isEmpty() && !EVP_CipherUpdate(ctx.p, u(out) + kIv, &n, u(input), input.size()))
        || !EVP_CipherFinal_ex(ctx.p, u(out) + kIv + n, &n)) {
        return QByteArray();
    }
    OSSL_PARAM get[] = {
        OSSL_PARAM_construct_octet_string(OSSL_CIPHER_PARAM_AEAD_TAG, u(out) + kIv + plain.size(), kTag),
        OSSL_PARAM_construct_end(),
    };
    // The tag exists once the final step has run; it is written directly behind the ciphertext.
    if (!EVP_CIPHER_CTX_get_params(ctx.p, get))
        return QByteArray();
    return out.toBase64();
}

QByteArray SimCrypto::open(const QByteArray &text) const
{
    QByteArray data = QByteArray::fromBase64(text);
    if (m_key.size() != 32 || data.size() < kIv + kTag)
        return QByteArray();
    Owned<EVP_CIPHER, EVP_CIPHER_free> cipher(EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr));
    Owned<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> ctx(EVP_CIPHER_CTX_new());
    QByteArray key = m_key;
    // Exactly 28 bytes is a sealed empty text: length is 0 and the update step is skipped, yet the
    // tag is still checked.
    const int length = data.size() - kIv - kTag;
    QByteArray plain(length, '\0');
    int n = 0;
    OSSL_PARAM set[] = {
        OSSL_PARAM_construct_octet_string(OSSL_CIPHER_PARAM_AEAD_TAG, u(data) + kIv + length, kTag),
        OSSL_PARAM_construct_end(),
    };
    // The expected tag must be set before the final step, which compares it. Text decrypted up to
    // then is dropped when the comparison fails.
    if (!cipher.p || !ctx.p || !EVP_CipherInit_ex2(ctx.p, cipher.p, u(key), u(data), 0, nullptr)
        || (length > 0 && !EVP_CipherUpdate(ctx.p, u(plain), &n, u(data) + kIv, length))
        || !EVP_CIPHER_CTX_set_params(ctx.p, set) || EVP_CipherFinal_ex(ctx.p, u(plain) + n, &n) <= 0) {
        return QByteArray();
    }
    return plain;
}

} // namespace sim

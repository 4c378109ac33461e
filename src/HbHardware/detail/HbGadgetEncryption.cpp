// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbGadgetEncryption.h"

#include "core/HbOpenSsl.h"

#include <memory>

namespace {

constexpr int kPointLength = 65;    // 0x04, X, Y
constexpr int kSecretLength = 32;
constexpr int kKeyLength = 32;
constexpr int kIvLength = 12;
constexpr int kTagLength = 16;

// The library is there: these only ever hold what it made.
struct PkeyFree { void operator()(EVP_PKEY *key) const { HbOpenSsl::get()->EVP_PKEY_free(key); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX *ctx) const { HbOpenSsl::get()->EVP_PKEY_CTX_free(ctx); } };
struct CipherCtxFree { void operator()(EVP_CIPHER_CTX *ctx) const { HbOpenSsl::get()->EVP_CIPHER_CTX_free(ctx); } };
struct KdfFree { void operator()(EVP_KDF *kdf) const { HbOpenSsl::get()->EVP_KDF_free(kdf); } };
struct KdfCtxFree { void operator()(EVP_KDF_CTX *ctx) const { HbOpenSsl::get()->EVP_KDF_CTX_free(ctx); } };

using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

auto *bytes(QByteArray &array) { return reinterpret_cast<unsigned char *>(array.data()); }
auto *bytes(const QByteArray &array) { return reinterpret_cast<const unsigned char *>(array.constData()); }

EVP_PKEY *generateKeyPair()
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    if (!ssl)
        return nullptr;
    PkeyCtx paramContext(ssl->EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr));
    EVP_PKEY *rawParams = nullptr;
    if (!paramContext || ssl->EVP_PKEY_paramgen_init(paramContext.get()) <= 0
        || ssl->EVP_PKEY_CTX_set_ec_paramgen_curve_nid(paramContext.get(), NID_X9_62_prime256v1) <= 0
        || ssl->EVP_PKEY_paramgen(paramContext.get(), &rawParams) <= 0) {
        return nullptr;
    }
    const Pkey params(rawParams);
    PkeyCtx keyContext(ssl->EVP_PKEY_CTX_new(params.get(), nullptr));
    EVP_PKEY *keyPair = nullptr;
    if (!keyContext || ssl->EVP_PKEY_keygen_init(keyContext.get()) <= 0
        || ssl->EVP_PKEY_keygen(keyContext.get(), &keyPair) <= 0)
        return nullptr;
    return keyPair;
}

} // namespace

namespace detail {

HbGadgetEncryption::HbGadgetEncryption(const QByteArray &salt)
    : m_keyPair(generateKeyPair())
    , m_salt(salt)
{
}

HbGadgetEncryption::~HbGadgetEncryption()
{
    if (m_keyPair)
        HbOpenSsl::get()->EVP_PKEY_free(m_keyPair);
    HbOpenSsl::cleanse(m_sharedKey.data(), size_t(m_sharedKey.size()));
}

QByteArray HbGadgetEncryption::publicKey() const
{
    if (!m_keyPair)
        return QByteArray();
    const HbOpenSsl *ssl = HbOpenSsl::get();   // there since it made the key pair
    unsigned char *point = nullptr;
    const size_t length = ssl->EVP_PKEY_get1_encoded_public_key(m_keyPair, &point);
    QByteArray text;
    if (point && length == kPointLength)
        text = QByteArray(reinterpret_cast<const char *>(point), int(length)).toBase64();
    ssl->CRYPTO_free(point, OPENSSL_FILE, OPENSSL_LINE);
    return text;
}

bool HbGadgetEncryption::keyExchange(const QByteArray &peerPublicKey)
{
    m_ready = false;
    HbOpenSsl::cleanse(m_sharedKey.data(), size_t(m_sharedKey.size()));
    m_sharedKey.clear();
    if (!m_keyPair || m_salt.size() != 16)
        return false;
    const HbOpenSsl *ssl = HbOpenSsl::get();   // there since it made the key pair

    const auto decoded = QByteArray::fromBase64Encoding(peerPublicKey, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kPointLength)
        return false;

    const Pkey peer(ssl->EVP_PKEY_new());
    if (!peer || ssl->EVP_PKEY_copy_parameters(peer.get(), m_keyPair) <= 0
        || ssl->EVP_PKEY_set1_encoded_public_key(peer.get(), bytes(decoded.decoded), size_t(decoded.decoded.size()))
               <= 0) {
        return false;
    }

    PkeyCtx deriveContext(ssl->EVP_PKEY_CTX_new(m_keyPair, nullptr));
    size_t secretLength = 0;
    if (!deriveContext || ssl->EVP_PKEY_derive_init(deriveContext.get()) <= 0
        || ssl->EVP_PKEY_derive_set_peer(deriveContext.get(), peer.get()) <= 0
        || ssl->EVP_PKEY_derive(deriveContext.get(), nullptr, &secretLength) <= 0 || secretLength != kSecretLength) {
        return false;
    }
    QByteArray secret(kSecretLength, '\0');
    const bool derived = ssl->EVP_PKEY_derive(deriveContext.get(), bytes(secret), &secretLength) > 0
                         && secretLength == kSecretLength;
    QByteArray key;
    if (derived)
        key = hkdf(secret, m_salt, QByteArray(), kKeyLength);
    HbOpenSsl::cleanse(secret.data(), size_t(secret.size()));
    if (key.size() != kKeyLength)
        return false;
    m_sharedKey = key;
    HbOpenSsl::cleanse(key.data(), size_t(key.size()));
    m_ready = true;
    return m_ready;
}

QByteArray HbGadgetEncryption::hkdf(const QByteArray &key, const QByteArray &salt, const QByteArray &info, int length)
{
    const HbOpenSsl *ssl = HbOpenSsl::get();
    if (!ssl)
        return QByteArray();
    const std::unique_ptr<EVP_KDF, KdfFree> kdf(ssl->EVP_KDF_fetch(nullptr, "HKDF", nullptr));
    if (!kdf || length <= 0)
        return QByteArray();
    const std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> context(ssl->EVP_KDF_CTX_new(kdf.get()));
    if (!context)
        return QByteArray();

    char digest[] = "sha256";
    QByteArray keyCopy = key, saltCopy = salt, infoCopy = info;
    OSSL_PARAM params[5];
    int count = 0;
    params[count++] = ssl->OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
    params[count++] =
        ssl->OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(), size_t(saltCopy.size()));
    params[count++] =
        ssl->OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, keyCopy.data(), size_t(keyCopy.size()));
    if (!infoCopy.isEmpty()) {
        params[count++] =
            ssl->OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, infoCopy.data(), size_t(infoCopy.size()));
    }
    params[count] = ssl->OSSL_PARAM_construct_end();

    QByteArray output(length, '\0');
    const bool ok = ssl->EVP_KDF_CTX_set_params(context.get(), params) > 0
                    && ssl->EVP_KDF_derive(context.get(), bytes(output), size_t(length), nullptr) > 0;
    HbOpenSsl::cleanse(keyCopy.data(), size_t(keyCopy.size()));
    if (!ok) {
        HbOpenSsl::cleanse(output.data(), size_t(output.size()));
        return QByteArray();
    }
    return output;
}

QByteArray HbGadgetEncryption::encryptMessage(const QByteArray &plain) const
{
    if (m_sharedKey.size() != kKeyLength)
        return QByteArray();
    const HbOpenSsl *ssl = HbOpenSsl::get();   // there since it made the shared key
    const CipherCtx context(ssl->EVP_CIPHER_CTX_new());
    if (!context || ssl->EVP_EncryptInit_ex(context.get(), ssl->EVP_aes_256_gcm(), nullptr, nullptr, nullptr) <= 0)
        return QByteArray();
    QByteArray sealed(kIvLength + plain.size() + kTagLength, '\0');
    unsigned char *iv = bytes(sealed);
    unsigned char *cipherText = iv + kIvLength;
    if (ssl->RAND_bytes(iv, kIvLength) <= 0
        || ssl->EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(m_sharedKey), iv) <= 0) {
        return QByteArray();
    }
    int written = 0;
    if (!plain.isEmpty()
        && (ssl->EVP_EncryptUpdate(context.get(), cipherText, &written, bytes(plain), plain.size()) <= 0
            || written != plain.size())) {
        return QByteArray();
    }
    int finalWritten = 0;
    if (ssl->EVP_EncryptFinal_ex(context.get(), cipherText + written, &finalWritten) <= 0 || finalWritten != 0
        || ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, cipherText + plain.size()) <= 0) {
        return QByteArray();
    }
    return sealed.toBase64();
}

QByteArray HbGadgetEncryption::decryptMessage(const QByteArray &text, bool *opened) const
{
    if (opened)
        *opened = false;
    if (m_sharedKey.size() != kKeyLength)
        return QByteArray();
    const HbOpenSsl *ssl = HbOpenSsl::get();   // there since it made the shared key
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kIvLength + kTagLength)
        return QByteArray();
    QByteArray sealed = decoded.decoded;
    const int cipherLength = sealed.size() - kIvLength - kTagLength;
    unsigned char *iv = bytes(sealed);
    unsigned char *cipherText = iv + kIvLength;
    unsigned char *tag = cipherText + cipherLength;

    const CipherCtx context(ssl->EVP_CIPHER_CTX_new());
    if (!context
        || ssl->EVP_DecryptInit_ex(context.get(), ssl->EVP_aes_256_gcm(), nullptr, bytes(m_sharedKey), iv) <= 0) {
        return QByteArray();
    }
    QByteArray plain(cipherLength, '\0');
    int written = 0;
    if (cipherLength > 0
        && (ssl->EVP_DecryptUpdate(context.get(), bytes(plain), &written, cipherText, cipherLength) <= 0
            || written != cipherLength)) {
        return QByteArray();
    }
    int finalWritten = 0;
    if (ssl->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag) <= 0
        || ssl->EVP_DecryptFinal_ex(context.get(), bytes(plain) + written, &finalWritten) <= 0) {
        return QByteArray();
    }
    if (opened)
        *opened = true;
    return plain;
}

} // namespace detail

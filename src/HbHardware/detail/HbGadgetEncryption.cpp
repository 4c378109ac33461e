// SPDX-License-Identifier: MIT
#include "HbHardware/detail/HbGadgetEncryption.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int kPointLength = 65;    // 0x04, X, Y
constexpr int kSecretLength = 32;
constexpr int kKeyLength = 32;
constexpr int kIvLength = 12;
constexpr int kTagLength = 16;

struct PkeyFree { void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); } };
struct PkeyCtxFree { void operator()(EVP_PKEY_CTX *ctx) const { EVP_PKEY_CTX_free(ctx); } };
struct CipherCtxFree { void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); } };
struct KdfFree { void operator()(EVP_KDF *kdf) const { EVP_KDF_free(kdf); } };
struct KdfCtxFree { void operator()(EVP_KDF_CTX *ctx) const { EVP_KDF_CTX_free(ctx); } };

using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

auto *bytes(QByteArray &array) { return reinterpret_cast<unsigned char *>(array.data()); }
auto *bytes(const QByteArray &array) { return reinterpret_cast<const unsigned char *>(array.constData()); }

EVP_PKEY *generateKeyPair()
{
    PkeyCtx paramContext(EVP_PKEY_CTX_new_id(EVP_PKEY_EC, nullptr));
    EVP_PKEY *rawParams = nullptr;
    if (!paramContext || EVP_PKEY_paramgen_init(paramContext.get()) <= 0
        || EVP_PKEY_CTX_set_ec_paramgen_curve_nid(paramContext.get(), NID_X9_62_prime256v1) <= 0
        || EVP_PKEY_paramgen(paramContext.get(), &rawParams) <= 0) {
        return nullptr;
    }
    const Pkey params(rawParams);
    PkeyCtx keyContext(EVP_PKEY_CTX_new(params.get(), nullptr));
    EVP_PKEY *keyPair = nullptr;
    if (!keyContext || EVP_PKEY_keygen_init(keyContext.get()) <= 0 || EVP_PKEY_keygen(keyContext.get(), &keyPair) <= 0)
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
    EVP_PKEY_free(m_keyPair);
    OPENSSL_cleanse(m_sharedKey.data(), size_t(m_sharedKey.size()));
}

QByteArray HbGadgetEncryption::publicKey() const
{
    if (!m_keyPair)
        return QByteArray();
    unsigned char *point = nullptr;
    const size_t length = EVP_PKEY_get1_encoded_public_key(m_keyPair, &point);
    QByteArray text;
    if (point && length == kPointLength)
        text = QByteArray(reinterpret_cast<const char *>(point), int(length)).toBase64();
    OPENSSL_free(point);
    return text;
}

bool HbGadgetEncryption::keyExchange(const QByteArray &peerPublicKey)
{
    m_ready = false;
    OPENSSL_cleanse(m_sharedKey.data(), size_t(m_sharedKey.size()));
    m_sharedKey.clear();
    if (!m_keyPair || m_salt.size() != 16)
        return false;

    const auto decoded = QByteArray::fromBase64Encoding(peerPublicKey, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kPointLength)
        return false;

    const Pkey peer(EVP_PKEY_new());
    if (!peer || EVP_PKEY_copy_parameters(peer.get(), m_keyPair) <= 0
        || EVP_PKEY_set1_encoded_public_key(peer.get(), bytes(decoded.decoded), size_t(decoded.decoded.size())) <= 0) {
        return false;
    }

    PkeyCtx deriveContext(EVP_PKEY_CTX_new(m_keyPair, nullptr));
    size_t secretLength = 0;
    if (!deriveContext || EVP_PKEY_derive_init(deriveContext.get()) <= 0
        || EVP_PKEY_derive_set_peer(deriveContext.get(), peer.get()) <= 0
        || EVP_PKEY_derive(deriveContext.get(), nullptr, &secretLength) <= 0 || secretLength != kSecretLength) {
        return false;
    }
    QByteArray secret(kSecretLength, '\0');
    const bool derived = EVP_PKEY_derive(deriveContext.get(), bytes(secret), &secretLength) > 0
                         && secretLength == kSecretLength;
    QByteArray key;
    if (derived)
        key = hkdf(secret, m_salt, QByteArray(), kKeyLength);
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    if (key.size() != kKeyLength)
        return false;
    m_sharedKey = key;
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    m_ready = true;
    return m_ready;
}

QByteArray HbGadgetEncryption::hkdf(const QByteArray &key, const QByteArray &salt, const QByteArray &info, int length)
{
    const std::unique_ptr<EVP_KDF, KdfFree> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr));
    if (!kdf || length <= 0)
        return QByteArray();
    const std::unique_ptr<EVP_KDF_CTX, KdfCtxFree> context(EVP_KDF_CTX_new(kdf.get()));
    if (!context)
        return QByteArray();

    char digest[] = "sha256";
    QByteArray keyCopy = key, saltCopy = salt, infoCopy = info;
    OSSL_PARAM params[5];
    int count = 0;
    params[count++] = OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0);
    params[count++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, saltCopy.data(), size_t(saltCopy.size()));
    params[count++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, keyCopy.data(), size_t(keyCopy.size()));
    if (!infoCopy.isEmpty())
        params[count++] = OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, infoCopy.data(), size_t(infoCopy.size()));
    params[count] = OSSL_PARAM_construct_end();

    QByteArray output(length, '\0');
    const bool ok = EVP_KDF_CTX_set_params(context.get(), params) > 0
                    && EVP_KDF_derive(context.get(), bytes(output), size_t(length), nullptr) > 0;
    OPENSSL_cleanse(keyCopy.data(), size_t(keyCopy.size()));
    if (!ok) {
        OPENSSL_cleanse(output.data(), size_t(output.size()));
        return QByteArray();
    }
    return output;
}

QByteArray HbGadgetEncryption::encryptMessage(const QByteArray &plain) const
{
    if (m_sharedKey.size() != kKeyLength)
        return QByteArray();
    const CipherCtx context(EVP_CIPHER_CTX_new());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) <= 0)
        return QByteArray();
    QByteArray sealed(kIvLength + plain.size() + kTagLength, '\0');
    unsigned char *iv = bytes(sealed);
    unsigned char *cipherText = iv + kIvLength;
    if (RAND_bytes(iv, kIvLength) <= 0
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, bytes(m_sharedKey), iv) <= 0) {
        return QByteArray();
    }
    int written = 0;
    if (!plain.isEmpty()
        && (EVP_EncryptUpdate(context.get(), cipherText, &written, bytes(plain), plain.size()) <= 0
            || written != plain.size())) {
        return QByteArray();
    }
    int finalWritten = 0;
    if (EVP_EncryptFinal_ex(context.get(), cipherText + written, &finalWritten) <= 0 || finalWritten != 0
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagLength, cipherText + plain.size()) <= 0) {
        return QByteArray();
    }
    return sealed.toBase64();
}

QByteArray HbGadgetEncryption::decryptMessage(const QByteArray &text) const
{
    if (m_sharedKey.size() != kKeyLength)
        return QByteArray();
    const auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kIvLength + kTagLength)
        return QByteArray();
    QByteArray sealed = decoded.decoded;
    const int cipherLength = sealed.size() - kIvLength - kTagLength;
    unsigned char *iv = bytes(sealed);
    unsigned char *cipherText = iv + kIvLength;
    unsigned char *tag = cipherText + cipherLength;

    const CipherCtx context(EVP_CIPHER_CTX_new());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(m_sharedKey), iv) <= 0)
        return QByteArray();
    QByteArray plain(cipherLength, '\0');
    int written = 0;
    if (cipherLength > 0
        && (EVP_DecryptUpdate(context.get(), bytes(plain), &written, cipherText, cipherLength) <= 0
            || written != cipherLength)) {
        return QByteArray();
    }
    int finalWritten = 0;
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagLength, tag) <= 0
        || EVP_DecryptFinal_ex(context.get(), bytes(plain) + written, &finalWritten) <= 0) {
        return QByteArray();
    }
    return plain;
}

} // namespace detail

// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

typedef struct evp_pkey_st EVP_PKEY;

namespace detail {

// The link encryption of one gadget connection: a fresh P-256 key pair, ECDH with the
// gadget's key, HKDF-SHA-256 into an AES-256-GCM key, and sealed messages of
// Base64(IV | ciphertext | tag). Failures show only in the results; nothing here logs,
// and the private and shared keys never leave the object.
class HbGadgetEncryption
{
public:
    // salt: the 16 bytes the gadget firmware uses for the same derivation.
    explicit HbGadgetEncryption(const QByteArray &salt);
    ~HbGadgetEncryption();
    HbGadgetEncryption(const HbGadgetEncryption &) = delete;
    HbGadgetEncryption &operator=(const HbGadgetEncryption &) = delete;

    // Base64 of the 65-byte uncompressed point; empty without a key pair.
    QByteArray publicKey() const;
    // Derives the shared key from the gadget's public key text; true when ready.
    bool keyExchange(const QByteArray &peerPublicKey);
    bool isReady() const { return m_ready; }

    QByteArray encryptMessage(const QByteArray &plain) const;
    // Empty on any failure, a tag that does not verify included; opened (when given) tells
    // that failure from a sealed empty text.
    QByteArray decryptMessage(const QByteArray &sealed, bool *opened = nullptr) const;

    // HKDF-SHA-256 (extract and expand) as OpenSSL computes it; empty on failure.
    static QByteArray hkdf(const QByteArray &key, const QByteArray &salt, const QByteArray &info, int length);

private:
    EVP_PKEY *m_keyPair = nullptr;
    QByteArray m_sharedKey;        // 32 bytes once an exchange succeeded
    const QByteArray m_salt;
    bool m_ready = false;
};

} // namespace detail

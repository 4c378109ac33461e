// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <memory>

namespace sim {

// The gadget's half of the link encryption, written apart from the client's so that the
// two check each other: P-256 key, ECDH, HKDF-SHA-256, AES-256-GCM.
class SimCrypto
{
public:
    explicit SimCrypto(const QByteArray &salt);
    ~SimCrypto();

    QByteArray publicKeyText() const;               // Base64 of the uncompressed point
    bool agree(const QByteArray &peerKeyText);      // derives the session key
    bool isAgreed() const { return !m_key.isEmpty(); }
    QByteArray seal(const QByteArray &plain) const; // Base64(IV | ciphertext | tag)
    QByteArray open(const QByteArray &text) const;  // empty when it does not verify

private:
    struct Key;
    std::unique_ptr<Key> m_pair;
    QByteArray m_salt;
    QByteArray m_key;
};

} // namespace sim

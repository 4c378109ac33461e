// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbError.h"
#include "platform/HbKeyStore.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Per-user protection of secrets kept in the database (the cloud tokens): AES-256-GCM with a
// random 256-bit key of this user. The key lives in the desktop's Secret Service; a private
// key file stands in only where there is no Secret Service at all. A Secret Service that is
// there but fails protects nothing until it answers again; reading also tries a key file
// that an earlier run made. A protected value is the marker
// "qmprot1:" followed by base64 of nonce, ciphertext and tag, so a value stored in clear by
// an older schema is told apart and read as it is.
class HbDataProtection
{
public:
    // primary is asked first; fallback (may be null) when primary is unavailable.
    explicit HbDataProtection(std::unique_ptr<HbKeyStore> primary, std::unique_ptr<HbKeyStore> fallback = nullptr);
    ~HbDataProtection();
    HbDataProtection(const HbDataProtection &) = delete;
    HbDataProtection &operator=(const HbDataProtection &) = delete;

    // The process's protection: Secret Service, else "protection.key" in the private data folder.
    static HbDataProtection *instance();
    static QString defaultKeyFilePath();

    static bool isProtected(const QString &stored);

    // The protected form of the text. The empty text stays empty: there is nothing to hide,
    // and clearing a token must work without a key. On failure *out is emptied.
    [[nodiscard]] bool protect(const QString &clear, QString *out, HbError *error = nullptr);
    // The clear text of a stored value; a value without the marker is returned as it is. A
    // value that was altered or protected with another key fails and *clear is emptied.
    // Both may write their result over their own argument.
    [[nodiscard]] bool unprotect(const QString &stored, QString *clear, HbError *error = nullptr);

    static constexpr int kKeySize = 32;

private:
    bool ensureKey(bool create, HbError *error);
    HbKeyStore::ReadResult readKey(HbKeyStore *store, HbError *error);
    bool makeKey(HbKeyStore *store, HbKeyStore::ReadResult result, bool create, HbError *error);
    bool adoptFallbackKey(bool *moved, HbError *error);
    bool decryptWithFallbackKey(const QByteArray &sealed, QByteArray *clear);

    std::unique_ptr<HbKeyStore> m_primary;
    std::unique_ptr<HbKeyStore> m_fallback;
    QByteArray m_key;               // empty until loaded or made
    bool m_loggedFallback = false;  // the switch to the fallback store is logged once
    bool m_keyFromFallback = false; // m_key is the fallback store's
};

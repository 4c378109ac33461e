// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbKeyStore.h"

// The key in the desktop's Secret Service (through QtKeychain). Without a session bus, or
// with no Secret Service on it, every call answers at once as unavailable. A service that is
// there but fails (a locked keyring, no answer within the timeout) answers Failed: it is
// asked again at the next use, and no other store stands in for it.
class HbSecretServiceKeyStore : public HbKeyStore
{
public:
    HbSecretServiceKeyStore(const QString &service, const QString &entry, int timeoutMs = 3000);

    QString name() const override { return QStringLiteral("Secret Service"); }
    ReadResult read(QByteArray *key, HbError *error = nullptr) override;
    [[nodiscard]] bool write(const QByteArray &key, HbError *error = nullptr) override;
    [[nodiscard]] bool remove(HbError *error = nullptr) override;

    // Whether a Secret Service answers on the session bus; asked once per store.
    bool isAvailable(HbError *error = nullptr);

private:
    const QString m_service;  // QtKeychain service name
    const QString m_entry;    // QtKeychain key of the entry
    const int m_timeoutMs;    // longest wait for one job
    int m_available = -1;     // -1 not asked yet, else 0 or 1
    QString m_unavailableReason;
};

// SPDX-License-Identifier: MIT
#pragma once

#include "platform/HbKeyStore.h"

// The key in a file that only its owner can read (0600), for desktops without a Secret Service.
// A file that is not a plain file of ours with exactly those permissions is rejected: whoever
// could read it may know the key.
class HbFileKeyStore : public HbKeyStore
{
public:
    explicit HbFileKeyStore(const QString &filePath);

    QString name() const override { return QStringLiteral("file"); }
    ReadResult read(QByteArray *key, HbError *error = nullptr) override;
    // Creates the file atomically, owner-only; refuses when a key file is already there.
    [[nodiscard]] bool write(const QByteArray &key, HbError *error = nullptr) override;
    [[nodiscard]] bool remove(HbError *error = nullptr) override;

    QString filePath() const { return m_filePath; }

    static constexpr int kKeySize = 32;

private:
    const QString m_filePath;
};

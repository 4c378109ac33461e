// SPDX-License-Identifier: MIT
#pragma once

#include "core/HbError.h"

#include <QByteArray>
#include <QString>

// Where the per-user data-protection key is kept.
class HbKeyStore
{
public:
    enum class ReadResult {
        Found,       // the key was read
        Missing,     // the store works and holds no key
        Unavailable, // the store does not exist here (no Secret Service): the next store may stand in
        Failed,      // the store exists but did not answer now (a locked keyring, a timeout): ask again later
        Rejected,    // it holds a key that must not be used (others could read it): replace it
    };

    virtual ~HbKeyStore() = default;

    // Short name for log lines.
    virtual QString name() const = 0;
    virtual ReadResult read(QByteArray *key, HbError *error = nullptr) = 0;
    // Stores the key; a store that already holds a key may refuse (the caller then reads again).
    [[nodiscard]] virtual bool write(const QByteArray &key, HbError *error = nullptr) = 0;
    // Forgets the key; true when none is left.
    [[nodiscard]] virtual bool remove(HbError *error = nullptr) = 0;
};

// A key store held in memory whose answers tests script.
class HbMemoryKeyStore : public HbKeyStore
{
public:
    explicit HbMemoryKeyStore(const QByteArray &key = QByteArray());
    ~HbMemoryKeyStore() override;

    QString name() const override { return QStringLiteral("memory"); }
    ReadResult read(QByteArray *key, HbError *error = nullptr) override;
    [[nodiscard]] bool write(const QByteArray &key, HbError *error = nullptr) override;
    [[nodiscard]] bool remove(HbError *error = nullptr) override;

    // Scripting
    void setKey(const QByteArray &key) { m_key = key; }
    void setAvailable(bool available) { m_available = available; } // false: read Unavailable, writes fail
    void setWritable(bool writable) { m_writable = writable; }      // false: writes fail
    void setRejected(bool rejected) { m_rejected = rejected; }      // true: read Rejected while a key is held
    void setFailing(bool failing) { m_failing = failing; }          // true: read Failed, writes fail

    // Inquiry
    QByteArray key() const { return m_key; }
    int readCount() const { return m_reads; }
    int writeCount() const { return m_writes; }
    int removeCount() const { return m_removes; }

private:
    QByteArray m_key;          // empty: no key held
    bool m_available = true;
    bool m_writable = true;
    bool m_rejected = false;
    bool m_failing = false;
    int m_reads = 0;
    int m_writes = 0;
    int m_removes = 0;
};

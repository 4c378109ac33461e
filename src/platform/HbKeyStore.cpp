// SPDX-License-Identifier: MIT
#include "platform/HbKeyStore.h"
#include "core/HbOpenSsl.h"

HbMemoryKeyStore::HbMemoryKeyStore(const QByteArray &key)
    : m_key(key)
{
}

HbMemoryKeyStore::~HbMemoryKeyStore()
{
    if (!m_key.isEmpty())
        HbOpenSsl::cleanse(m_key.data(), size_t(m_key.size()));
}

HbKeyStore::ReadResult HbMemoryKeyStore::read(QByteArray *key, HbError *error)
{
    ++m_reads;
    if (!m_available) {
        if (error)
            *error = HbError(HbErrorCode::INVALID_DATA, QStringLiteral("The memory key store is unavailable."));
        return ReadResult::Unavailable;
    }
    if (m_failing) {
        if (error)
            *error = HbError(HbErrorCode::INVALID_DATA, QStringLiteral("The memory key store did not answer."));
        return ReadResult::Failed;
    }
    if (m_key.isEmpty())
        return ReadResult::Missing;
    if (m_rejected)
        return ReadResult::Rejected;
    if (key)
        *key = m_key;
    return ReadResult::Found;
}

bool HbMemoryKeyStore::write(const QByteArray &key, HbError *error)
{
    ++m_writes;
    if (!m_available || !m_writable || m_failing) {
        if (error)
            *error = HbError(HbErrorCode::INVALID_DATA, QStringLiteral("The memory key store refused the key."));
        return false;
    }
    m_key = key;
    m_rejected = false;
    return true;
}

bool HbMemoryKeyStore::remove(HbError *error)
{
    ++m_removes;
    if (!m_available || !m_writable || m_failing) {
        if (error)
            *error = HbError(HbErrorCode::INVALID_DATA, QStringLiteral("The memory key store refused the removal."));
        return false;
    }
    m_key.clear();
    m_rejected = false;
    return true;
}

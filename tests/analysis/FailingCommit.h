// SPDX-License-Identifier: MIT
#pragma once

#include "data/HbDataStore.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace test {

// Makes the data store's next commits fail, as a full disk or a lock held elsewhere would:
// SQLite rolls each of them back. A statement outside a transaction commits on its own, so
// it counts as one commit. Installed on the store's open connection; removed when destroyed.
class FailingCommit
{
public:
    explicit FailingCommit(int count)
    {
        s_left = count;
        HbDataStore_::instance()->ensureOpen();
        const QVariant handle = QSqlDatabase::database(HbDataStore_::instance()->databasePath(), false).driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(handle.constData());
        if (m_handle)
            sqlite3_commit_hook(m_handle, &FailingCommit::onCommit, nullptr);
    }
    ~FailingCommit()
    {
        if (m_handle)
            sqlite3_commit_hook(m_handle, nullptr, nullptr);
    }
    FailingCommit(const FailingCommit &) = delete;
    FailingCommit &operator=(const FailingCommit &) = delete;

    bool isInstalled() const { return m_handle != nullptr; }
    int left() const { return s_left; }

private:
    static int onCommit(void *)
    {
        if (s_left <= 0)
            return 0;
        --s_left;
        return 1;   // the commit becomes a rollback
    }

    static inline int s_left = 0;
    sqlite3 *m_handle = nullptr;
};

} // namespace test

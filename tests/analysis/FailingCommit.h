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
        if (sqlite3 *handle = currentHandle()) {
            sqlite3_commit_hook(handle, &FailingCommit::onCommit, nullptr);
            m_installed = true;
        }
    }
    ~FailingCommit()
    {
        // Asked again: the store may have opened its file anew meanwhile (a check after the
        // failed commit), and the first handle is gone with the old connection.
        if (sqlite3 *handle = currentHandle())
            sqlite3_commit_hook(handle, nullptr, nullptr);
    }
    FailingCommit(const FailingCommit &) = delete;
    FailingCommit &operator=(const FailingCommit &) = delete;

    bool isInstalled() const { return m_installed; }
    int left() const { return s_left; }

private:
    // The store's open connection, or null.
    static sqlite3 *currentHandle()
    {
        const QSqlDatabase db = QSqlDatabase::database(HbDataStore_::instance()->databasePath(), false);
        if (!db.isOpen())
            return nullptr;
        const QVariant handle = db.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3 *const *>(handle.constData());
    }

    static int onCommit(void *)
    {
        if (s_left <= 0)
            return 0;
        --s_left;
        return 1;   // the commit becomes a rollback
    }

    static inline int s_left = 0;
    bool m_installed = false;
};

} // namespace test
